#pragma once

// Moving the text of an XML document between a file and memory, with the file's encoding detected
// on reading and kept on writing. CXmlDoc::ReadTextFile and CXmlDoc::WriteTextFile are the public
// face of these functions.

#include "xml/xml_input_file.h"

#include <QByteArrayView>
#include <QString>

#include <string_view>

class XmlResultLog;

// The text of an XML file, ready to parse. A UTF-8 file keeps its bytes, checked, without its
// byte order mark and zero bytes: the project store reads them as they are, which spares a UTF-16
// copy of a large file. Every other encoding is decoded to UTF-16.
struct XmlFileText
{
    // The UTF-16 text either way (the bytes are given up).
    QString toUtf16() &&;

    bool isUtf8 = false;
    std::u8string_view utf8; // within utf8Bytes
    XmlFileBytes utf8Bytes;
    QString text; // when the file is not UTF-8
};

// Reads `path`, a regular file of at most `largest` bytes, and settles its text with
// settleXmlFileText().
bool readXmlFileText(int& flags, XmlFileText& content, const QString& path, XmlResultLog& log,
                     qint64 largest = kMaxXmlFileBytes);
// Settles the text of the bytes of an XML file: a byte order mark decides the encoding (and goes
// into `flags`), else the declared encoding, else UTF-8 when the first byte is '<' or the bytes
// are valid UTF-8, else the system's ANSI code page. Zero bytes (zero units in UTF-16) are
// dropped. False, with nothing in `content`, when the bytes are not text in that encoding or a
// UTF-16 text has an odd length.
bool settleXmlFileText(int& flags, XmlFileBytes bytes, XmlFileText& content, XmlResultLog& log);

// The same as UTF-16 text: the file `path`, or the bytes of one.
bool readXmlTextFile(int& flags, QString& text, const QString& path, XmlResultLog& log,
                     qint64 largest = kMaxXmlFileBytes);
bool decodeXmlText(int& flags, QByteArrayView bytes, QString& text, XmlResultLog& log);
// Encodes `text` (with the byte order mark of `flags`, else in its declared encoding, else
// UTF-8) and replaces `path` atomically. False when a character has no equivalent in the
// encoding, when the reader would not get `text` back from the bytes (an encoding it cannot
// recognise, such as UTF-7: logged as "encoding_unreadable"), or when the write fails; the
// previous file then stays as it was.
bool writeXmlTextFile(int& flags, const QString& text, const QString& path, XmlResultLog& log);

// The encoding that the text declares: the "encoding" of its <?xml ...?> instruction, or the
// charset of an HTML <meta http-equiv="Content-Type"> tag before any other element. Empty when
// it declares none.
QString declaredXmlEncoding(QStringView text);
