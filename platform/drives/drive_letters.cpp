#include "platform/drives/drive_letters.h"

#include <set>

QList<char> DriveLetters::assign(const QList<quint32>& present)
{
    const std::set<quint32> keys(present.begin(), present.end());
    std::erase_if(m_letters, [&keys](const auto& entry) { return !keys.contains(entry.first); });
    QList<char> letters;
    for (quint32 key : present) {
        auto found = m_letters.find(key);
        if (found == m_letters.end()) {
            const char letter = firstFreeLetter();
            if (letter != 0)
                found = m_letters.emplace(key, letter).first;
        }
        letters.append(found == m_letters.end() ? char(0) : found->second);
    }
    return letters;
}

char DriveLetters::firstFreeLetter() const
{
    std::set<char> taken;
    for (const auto& entry : m_letters)
        taken.insert(entry.second);
    for (char letter = kFirstLetter; letter <= kLastLetter; ++letter) {
        if (!taken.contains(letter))
            return letter;
    }
    return 0;
}
