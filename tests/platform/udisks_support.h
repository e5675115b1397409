#pragma once

// A stand-in for udisks2 on a D-Bus connection of its own, peer to peer without a bus daemon: it
// answers the drive service's calls from a thread of its own, as the real service answers from
// its process, and records them. The drive service reaches it through connectionName().

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace testsupport {

class FakeUDisks
{
public:
    FakeUDisks();
    ~FakeUDisks();
    FakeUDisks(const FakeUDisks&) = delete;
    FakeUDisks& operator=(const FakeUDisks&) = delete;

    // False when the connection could not be made; the test cannot go on then.
    bool connected() const;
    QString connectionName() const;

    // Every call so far, in order: "<object path> <method>", a property read as
    // "<object path> Get <property>".
    QStringList calls() const;

    // How it answers; set before the calls.
    struct Answers
    {
        QString drive = QStringLiteral("/"); // what every block names as its drive
        bool canPowerOff = false;
        bool ejectable = false;
        // Methods ("Unmount", "PowerOff", "Eject") refused with the error `refusalName` and
        // `refusal`, udisks2's words.
        QStringList refused;
        QString refusalName = QStringLiteral("org.freedesktop.UDisks2.Error.Failed");
        QString refusal;
        // Methods, or "Get" for every property, that are never answered.
        QStringList unanswered;
        // Runs on the stand-in's thread at each unmount, with the block's object path.
        std::function<void(const QString& path)> onUnmount;
    };
    void setAnswers(const Answers& answers);

    class Object;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace testsupport
