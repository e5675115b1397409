#include "tests/model/project/project_support.h"

#include "model/project/program.h"
#include "model/tree/xml_tree_store.h"

#include <QTextStream>

namespace testsupport {

LoadedTree::LoadedTree(const QString& path)
{
    XmlTreeStore().Load(path, &m_holder);
}

LoadedTree::~LoadedTree()
{
    if (AttributeNode* tree = root())
        DeleteNodeTree(tree);
}

AttributeNode* LoadedTree::root() const
{
    return m_holder.children().empty() ? nullptr : m_holder.children().front();
}

namespace {

void appendNode(QTextStream& out, const AttributeNode& node, int depth)
{
    out << QString(depth, u' ') << "level " << node.level << " type " << node.type << '\n';
    for (const auto& [name, value] : node.attributes())
        out << QString(depth, u' ') << "  @" << name << '=' << value << '\n';
    for (const auto& [name, list] : node.lists()) {
        out << QString(depth, u' ') << "  list " << name << " selected " << list.index << '\n';
        for (const AttributeMap& item : list.items) {
            for (const auto& [key, value] : item)
                out << QString(depth, u' ') << "    " << key << '=' << value << '\n';
        }
    }
    for (const AttributeNode* child : node.children())
        appendNode(out, *child, depth + 1);
}

} // namespace

QString treeText(const AttributeNode& node)
{
    QString text;
    QTextStream out(&text);
    appendNode(out, node, 0);
    return text;
}

CRegion* placeArea(CProgram& program, int kind, int x, int y, int width, int height)
{
    CRegion* area = program.AddArea(kind);
    const int zoom = area->display().nZoom;
    area->SetRect(x * zoom, y * zoom, width * zoom, height * zoom);
    return area;
}

} // namespace testsupport
