// The XML document and the attribute tree of project files, from the command line.

#include "tools/lxtool/support/command_registry.h"

#include "model/tree/attribute_node.h"
#include "model/tree/xml_tree_store.h"
#include "xml/xml_doc.h"

#include <QFileInfo>

namespace {

// A name or value on one line: backslash escapes for quotes, backslashes and control characters.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString attributeList(const AttributeMap& attributes)
{
    QString line;
    for (const auto& [name, value] : attributes)
        line += QLatin1Char(' ') + escaped(name) + QLatin1String("=\"") + escaped(value) +
                QLatin1Char('"');
    return line;
}

// One node per line, indented by depth; its lists and their items on the lines below it.
void dumpNode(QTextStream& out, const AttributeNode& node, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    out << indent << "Node level=" << node.level << " type=" << node.type
        << attributeList(node.attributes()) << '\n';
    for (const auto& [name, list] : node.lists()) {
        out << indent << "  List \"" << escaped(name) << "\" index=" << list.index << '\n';
        for (size_t i = 0; i < list.items.size(); ++i)
            out << indent << "    [" << i << "]" << attributeList(list.items[i]) << '\n';
    }
    for (const AttributeNode* child : node.children())
        dumpNode(out, *child, depth + 1);
}

} // namespace

LXTOOL_COMMAND(xmlRoundtrip, "xml-roundtrip", "IN OUT", "IN OUT",
               "read an XML file (encoding detected), parse it and write it back")
{
    if (arguments.size() != 2)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("xml-roundtrip")));
    CXmlDoc doc;
    if (!doc.Load(arguments[0])) {
        if (doc.GetFileReadFault() != FileReadFault::None)
            return lxtool::fileNotRead(arguments[0], doc.GetFileReadFault());
        lxtool::err() << "lxtool: " << arguments[0] << " is not a well-formed XML document\n"
                      << doc.GetResult() << Qt::endl;
        return 1;
    }
    lxtool::out() << "read:  " << doc.GetResult() << '\n';
    if (!doc.WriteTextFile(arguments[1])) {
        lxtool::err() << "lxtool: cannot write " << arguments[1] << '\n'
                      << doc.GetResult() << Qt::endl;
        return 1;
    }
    lxtool::out() << "write: " << doc.GetResult() << '\n';
    return 0;
}

LXTOOL_COMMAND(treeDump, "tree-dump", "FILE", "FILE", "print the attribute tree of a project file")
{
    if (arguments.size() != 1)
        return lxtool::usageError(*lxtool::findCommand(QStringLiteral("tree-dump")));
    const QString& path = arguments[0];
    // The reasons the program gives when it cannot open a project.
    if (!QFileInfo::exists(path))
        return lxtool::fileRefused(path, QStringLiteral("ProjectFileMissing"));
    AttributeNode holder(0, 0);
    if (const FileReadFault fault = XmlTreeStore::LoadFile(path, &holder);
        fault != FileReadFault::None)
        return lxtool::fileNotRead(path, fault);
    if (holder.children().empty())
        return lxtool::fileRefused(path, QStringLiteral("ProjectFileUnreadable"));
    dumpNode(lxtool::out(), *holder.children().front(), 0);
    DeleteNodeTree(holder.children().front());
    return 0;
}
