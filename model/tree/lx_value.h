#pragma once

// LXValue: the value of one attribute of the attribute tree. It is either a text, or the escaped
// UTF-8 bytes of the value in the file it was read from, decoded on first use: a large project
// holds megabytes of values (pictures stored as digits, rich text) that opening it never reads,
// and decoding them all to UTF-16 took longer than the rest of reading the file.
//
// Undecoded bytes lie in the file's buffer, which the attribute map that holds the value keeps
// alive. A copy of a value is therefore always a decoded text; only a move keeps the bytes, and
// only the map moves its values. Reading is safe from several threads at once: the first reader
// decodes, under a lock, and publishes the text.

#include <QString>

#include <atomic>
#include <optional>
#include <string_view>

class LXValue
{
public:
    LXValue() = default;
    LXValue(QString text)
        : m_text(std::move(text))
    {}
    // The value whose escaped UTF-8 text (character references undecoded, no markup) is `xml`,
    // which stays valid while the value may still read it.
    static LXValue fromXmlText(std::u8string_view xml);

    LXValue(const LXValue& other)
        : m_text(other.text())
    {}
    LXValue& operator=(const LXValue& other);
    LXValue(LXValue&& other) noexcept { takeFrom(other); }
    LXValue& operator=(LXValue&& other) noexcept;

    const QString& text() const
    {
        if (m_pending.load(std::memory_order_acquire))
            decode();
        return m_text;
    }
    operator const QString&() const { return text(); }
    // The text to change in place; the file's bytes are given up.
    QString& edit();

    // The escaped UTF-8 text the value was read from, when it still stands for the value.
    std::optional<std::u8string_view> xmlText() const;

    friend bool operator==(const LXValue& a, const LXValue& b) { return a.text() == b.text(); }
    friend bool operator==(const LXValue& a, QStringView b) { return a.text() == b; }

private:
    void decode() const;
    void takeFrom(LXValue& other) noexcept;

    mutable QString m_text;
    const char8_t* m_xml = nullptr;
    quint32 m_xmlSize = 0;
    mutable std::atomic<bool> m_pending{false}; // m_text is yet to be decoded from m_xml
};
