#include "tests/model/xml_doc_support.h"

#include "xml/xml_doc.h"

namespace testsupport {

namespace {

void appendLevel(CXmlDoc& doc, int depth, QString& out)
{
    while (doc.FindElement()) {
        const int element = doc.GetCurrentElement();
        out += QString(depth, u' ') + doc.GetTagName(element);
        for (int i = 0;; ++i) {
            const QString name = doc.GetAttributeName(i);
            if (name.isEmpty())
                break;
            out += u' ' + name + u'=' + doc.GetAttribute(element, name);
        }
        out += u" [" + doc.GetData() + u"]\n";
        if (doc.IntoElement()) {
            appendLevel(doc, depth + 1, out);
            doc.OutOfElement();
        }
    }
}

} // namespace

QString xmlOutline(CXmlDoc& doc)
{
    QString out;
    doc.ResetPos();
    appendLevel(doc, 0, out);
    doc.ResetPos();
    return out;
}

} // namespace testsupport
