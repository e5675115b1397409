#pragma once

// DriveLetters: the letter of each mounted volume, A to Z, kept while the volume stays mounted.
// The volumes present at the first look get the letters in mount order; a volume that arrives
// later gets the first letter free then; a volume that left frees its letter for the next one.
// With 26 volumes lettered, a further one gets none until a letter is freed.

#include <QList>

#include <map>

class DriveLetters
{
public:
    static constexpr char kFirstLetter = 'A';
    static constexpr char kLastLetter = 'Z';

    // `present`: a key for each volume mounted now (the same key for as long as it stays
    // mounted), in mount order. Gives the letter of each, 0 for one without, in the same order.
    QList<char> assign(const QList<quint32>& present);

private:
    char firstFreeLetter() const;

    std::map<quint32, char> m_letters;
};
