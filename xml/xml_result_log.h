#pragma once

// The result log of an XML document operation: a run of records such as
// <lone_end_tag tagname="b" offset="12"/> that say what reading, parsing or writing met. It serves
// diagnostics only; no caller decides anything by its text. Beside it, the fault of a file that was
// not read tells a caller which message to show.

#include "platform/small_file.h"

#include <QString>

#include <initializer_list>

class XmlResultLog
{
public:
    struct Attribute
    {
        Attribute(const char* name, const QString& value)
            : name(name)
            , value(value)
        {}
        Attribute(const char* name, qint64 value)
            : name(name)
            , value(QString::number(value))
        {}
        const char* name;
        QString value;
    };

    // The log stops growing at this length, so that a file full of errors cannot fill memory.
    static constexpr int kMaxLength = 1000;

    void clear()
    {
        m_text.clear();
        m_fileFault = FileReadFault::None;
        m_writeError.clear();
    }
    // Appends <record attribute="value" .../>; attributes in the order given.
    void add(const char* record, std::initializer_list<Attribute> attributes = {});
    bool contains(QStringView record) const;

    const QString& text() const { return m_text; }

    // Why the file was not read, for the message a caller shows; None when it was read.
    FileReadFault fileFault() const { return m_fileFault; }
    void setFileFault(FileReadFault fault) { m_fileFault = fault; }

    // The system's reason a file could not be written (a full disk), for the message a caller
    // shows; empty when it was written or its text could not be encoded.
    const QString& writeError() const { return m_writeError; }
    void setWriteError(const QString& error) { m_writeError = error; }

private:
    QString m_text;
    FileReadFault m_fileFault = FileReadFault::None;
    QString m_writeError;
};
