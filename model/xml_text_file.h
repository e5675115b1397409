#pragma once

// Moving the text of an XML document between a file and one UTF-16 string, with the file's
// encoding detected on reading and kept on writing. CXmlDoc::ReadTextFile and
// CXmlDoc::WriteTextFile are the public face of these functions.

#include <QByteArray>
#include <QString>

class XmlResultLog;

// Files larger than this are refused: no XML file of the system comes near it, and offsets into
// the text are 32-bit.
constexpr qint64 kMaxXmlFileBytes = qint64(512) << 20;

// Reads `path` and decodes it with decodeXmlText().
bool readXmlTextFile(int& flags, QString& text, const QString& path, XmlResultLog& log);
// Decodes the bytes of an XML file: a byte order mark decides the encoding (and goes into
// `flags`), else the declared encoding, else UTF-8 when the first byte is '<' or the bytes are
// valid UTF-8, else the system's ANSI code page. Zero bytes (zero units in UTF-16) are dropped.
// False, with an empty `text`, when the bytes are not text in that encoding or a UTF-16 text has an
// odd length.
bool decodeXmlText(int& flags, QByteArray bytes, QString& text, XmlResultLog& log);
// Encodes `text` (with the byte order mark of `flags`, else in its declared encoding, else
// UTF-8) and replaces `path` atomically. False when a character has no equivalent in the
// encoding or the write fails; the previous file then stays as it was.
bool writeXmlTextFile(int& flags, const QString& text, const QString& path, XmlResultLog& log);

// The encoding that the text declares: the "encoding" of its <?xml ...?> instruction, or the
// charset of an HTML <meta http-equiv="Content-Type"> tag before any other element. Empty when
// it declares none.
QString declaredXmlEncoding(QStringView text);
