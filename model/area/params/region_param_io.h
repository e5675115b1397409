#pragma once

// How the fields of an area's parameter block travel to and from the attributes of the area's
// node. Each kind lists its fields once, in the order its saver writes them, in a function
// template that takes either archive:
//
//     template<class Io, class Block> void textFields(Io& io, Block& block)
//     {
//         io.value(u"ShowMode"_s, block.ShowMode);
//         io.flag(u"MultiLine"_s, block.MultiLine);
//         io.blob(kContentBlob, block.Content, block.DataLength);
//     }
//
// ParamReader reads each field from the node (Block is the block), ParamWriter writes it (Block
// is the const block). Reading never changes the node: an absent key reads as 0 or as empty text.
//
// Byte blobs are three decimal digits per byte (blob_codec.h). They are read only while the
// kind's item plug-in is loaded, into buffers from its AllocBuffer, because only the plug-in can
// free them again. Without the plug-in the writer leaves a blob's stored text (and its length key)
// in the node as it was, and so do the plug-in-gated keys (pluginValue): nothing the user made is
// erased because a plug-in did not load.

#include "plugin-api/item/item_params_common.h"

#include <QString>

#include <cstdint>

class AttributeNode;
struct ItemPluginFunctions;

// A byte blob of a block: its key, the key of its length (informational: readers size the blob
// from its text; empty when the kind stores none), and the allocation kind of its buffer.
struct BlobField
{
    QString key;
    QString lengthKey;
    ItemBufferKind allocKind = kBufferPluginHeap;
    // False: a block without the blob writes neither key (the text content of the text kinds).
    bool writeWhenEmpty = true;
};

class ParamReader
{
public:
    static constexpr bool kReading = true;

    // `plugin` is the kind's item plug-in table, null when it did not load.
    ParamReader(const AttributeNode& node, const ItemPluginFunctions* plugin);

    bool pluginLoaded() const { return m_plugin != nullptr; }
    const AttributeNode& node() const { return m_node; }
    // The stored text; empty when the key is absent.
    QString text(const QString& key) const;
    bool has(const QString& key) const;

    // Decimal text with the stored files' rules (strToIntW); narrow fields keep the low 8 or 16
    // bits, so "300" in a byte field reads as 44 and "-1" in a 16-bit field as 65535.
    void value(const QString& key, std::int32_t& field) const;
    void value(const QString& key, std::int8_t& field) const;
    void value(const QString& key, std::uint8_t& field) const;
    void value(const QString& key, std::uint16_t& field) const;
    // Time stamps; a 32-bit value of an older file reads with its sign.
    void value(const QString& key, std::int64_t& field) const;
    void value(const QString& key, QString& field) const;
    // At most kItemPathLength - 1 characters and a terminating zero.
    void value(const QString& key, char16_t (&path)[kItemPathLength]) const;
    // 1 when the stored number is not 0, else 0.
    void flag(const QString& key, std::int32_t& field) const;
    void flag(const QString& key, std::uint8_t& field) const;
    // A key read only while the plug-in is loaded; otherwise the field keeps its default.
    void pluginValue(const QString& key, std::int32_t& field) const;
    // A key the saver does not write.
    void readOnly(const QString& key, std::int32_t& field) const { value(key, field); }
    // A key only the saver writes.
    void writtenOnly(const QString&, std::int32_t) const {}
    // The blob of `blob.key`, in a buffer from AllocBuffer(characters / 3, blob.allocKind), and
    // its byte count. Without the plug-in, or when AllocBuffer gives null, the blob is empty (null
    // and 0). Any earlier buffer in `data` must have been freed (freeBlob).
    void blob(const BlobField& blob, std::uint8_t*& data, std::int32_t& length) const;

private:
    const AttributeNode& m_node;
    const ItemPluginFunctions* m_plugin;
};

class ParamWriter
{
public:
    static constexpr bool kReading = false;

    ParamWriter(AttributeNode& node, const ItemPluginFunctions* plugin);

    bool pluginLoaded() const { return m_plugin != nullptr; }
    AttributeNode& node() const { return m_node; }

    // Decimal text ("%d"; unsigned fields as 0..255 and 0..65535).
    void value(const QString& key, const std::int32_t& field) const;
    void value(const QString& key, const std::int8_t& field) const;
    void value(const QString& key, const std::uint8_t& field) const;
    void value(const QString& key, const std::uint16_t& field) const;
    void value(const QString& key, const std::int64_t& field) const;
    void value(const QString& key, const QString& field) const;
    // Up to the terminating zero.
    void value(const QString& key, const char16_t (&path)[kItemPathLength]) const;
    void flag(const QString& key, const std::int32_t& field) const { value(key, field); }
    void flag(const QString& key, const std::uint8_t& field) const { value(key, field); }
    // Written only while the plug-in is loaded; otherwise the node keeps what it holds.
    void pluginValue(const QString& key, const std::int32_t& field) const;
    void readOnly(const QString&, const std::int32_t&) const {}
    void writtenOnly(const QString& key, std::int32_t value) const;
    // The blob's digits (empty text for none) and its length. Without the plug-in nothing is
    // written: the blob was not read, and the node keeps the stored one.
    void blob(const BlobField& blob, std::uint8_t* const& data, const std::int32_t& length) const;

private:
    AttributeNode& m_node;
    const ItemPluginFunctions* m_plugin;
};

// Frees a blob through the plug-in's FreeBuffer of its allocation kind, and empties it.
void freeBlob(const ItemPluginFunctions* plugin, ItemBufferKind allocKind, std::uint8_t*& data,
              std::int32_t& length);
inline void freeBlob(const ItemPluginFunctions* plugin, const BlobField& blob, std::uint8_t*& data,
                     std::int32_t& length)
{
    freeBlob(plugin, blob.allocKind, data, length);
}
