#pragma once

// XmlTreeStore: the attribute tree stored as nested XML elements (project files *.lx3).
//
//   <!--?xml version="1.0" encoding="UTF-8"?-->
//   <!--Lumexa v1.02.973-->
//   <Node Level="1" Type="0">
//   <Attribute Name="CardType">5</Attribute>
//   <List Name="..." Index="0">
//   <ListItem key="value" .../>
//   </List>
//   <Node Level="2" Type="1">
//   ...
//   </Node>
//   </Node>
//
// One element per line, CR LF line ends, UTF-8 without a byte order mark. The first line is a
// comment that holds the declaration text, not a declaration. Attributes are written in name
// order, then lists in name order, then child nodes in their order.

#include "model/tree/tree_store.h"
#include "platform/atomic_file.h"
#include "platform/small_file.h"

#include <QByteArray>

class AttributeNode;
class XmlUtf8Writer;
struct XmlFileText;

class XmlTreeStore : public TreeStore
{
public:
    void Load(const QString& path, AttributeNode* holder) override;
    // Load, and why the file was not read (None when it was read, whether or not it held a
    // tree).
    static FileReadFault LoadFile(const QString& path, AttributeNode* holder);
    // Also false when a list item holds a key that cannot be an XML attribute name, or when a
    // value holds a character that UTF-8 cannot encode (a lone surrogate).
    bool Save(const QString& path, AttributeNode* holder) override;
    // Save with the system's reason when the file cannot be written (empty when the tree cannot
    // be written or there is nothing to save).
    static FileWriteResult SaveFile(const QString& path, const AttributeNode& holder);

    // The halves of Load and Save without the file: the tree of the text of a file (its first
    // top-level element) as a new last child of `holder`, when the text is a well-formed
    // document; and the bytes of a file that holds `root` and everything below it in the layout
    // above.
    static void ReadTree(const XmlFileText& text, AttributeNode* holder);
    static bool WriteTree(const AttributeNode& root, QByteArray& bytes);

private:
    static bool WriteNode(const AttributeNode& node, XmlUtf8Writer& file);
};
