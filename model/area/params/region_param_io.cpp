#include "model/area/params/region_param_io.h"

#include "model/tree/attribute_node.h"
#include "model/tree/blob_codec.h"
#include "model/tree/node_values.h"
#include "platform/crt_text.h"
#include "plugin-api/item/item_plugin.h"

#include <algorithm>

ParamReader::ParamReader(const AttributeNode& node, const ItemPluginFunctions* plugin)
    : m_node(node)
    , m_plugin(plugin)
{
    m_node.attributes().prefetch();
}

QString ParamReader::text(const QString& key) const
{
    return nodeText(m_node, key);
}

bool ParamReader::has(const QString& key) const
{
    return m_node.attributes().contains(key);
}

void ParamReader::value(const QString& key, std::int32_t& field) const
{
    field = nodeInt(m_node, key);
}

void ParamReader::value(const QString& key, std::int8_t& field) const
{
    field = static_cast<std::int8_t>(nodeInt(m_node, key));
}

void ParamReader::value(const QString& key, std::uint8_t& field) const
{
    field = static_cast<std::uint8_t>(nodeInt(m_node, key));
}

void ParamReader::value(const QString& key, std::uint16_t& field) const
{
    field = static_cast<std::uint16_t>(nodeInt(m_node, key));
}

void ParamReader::value(const QString& key, std::int64_t& field) const
{
    field = nodeInt64(m_node, key);
}

void ParamReader::value(const QString& key, QString& field) const
{
    field = nodeText(m_node, key);
}

void ParamReader::value(const QString& key, char16_t (&path)[kItemPathLength]) const
{
    const QString stored = nodeText(m_node, key);
    const qsizetype length = std::min<qsizetype>(stored.size(), kItemPathLength - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(stored.utf16()), length, path);
    std::fill(path + length, path + kItemPathLength, u'\0');
}

void ParamReader::flag(const QString& key, std::int32_t& field) const
{
    field = nodeInt(m_node, key) != 0 ? 1 : 0;
}

void ParamReader::flag(const QString& key, std::uint8_t& field) const
{
    field = nodeInt(m_node, key) != 0 ? 1 : 0;
}

void ParamReader::pluginValue(const QString& key, std::int32_t& field) const
{
    if (m_plugin)
        value(key, field);
}

void ParamReader::blob(const BlobField& blob, std::uint8_t*& data, std::int32_t& length) const
{
    data = nullptr;
    length = 0;
    if (!m_plugin)
        return;
    const QString digits = nodeText(m_node, blob.key);
    const auto count = int(std::min<qsizetype>(digits.size() / 3, INT32_MAX));
    auto* buffer = static_cast<std::uint8_t*>(m_plugin->AllocBuffer(count, blob.allocKind));
    if (!buffer)
        return;
    DecimalStringToBytes(count, buffer, digits);
    data = buffer;
    length = count;
}

ParamWriter::ParamWriter(AttributeNode& node, const ItemPluginFunctions* plugin)
    : m_node(node)
    , m_plugin(plugin)
{
    m_node.attributes().prefetch();
}

void ParamWriter::value(const QString& key, const std::int32_t& field) const
{
    m_node.SetAttributeInt(key, field);
}

void ParamWriter::value(const QString& key, const std::int8_t& field) const
{
    m_node.SetAttributeInt(key, field);
}

void ParamWriter::value(const QString& key, const std::uint8_t& field) const
{
    m_node.SetAttributeInt(key, field);
}

void ParamWriter::value(const QString& key, const std::uint16_t& field) const
{
    m_node.SetAttributeInt(key, field);
}

void ParamWriter::value(const QString& key, const std::int64_t& field) const
{
    setNodeInt64(m_node, key, field);
}

void ParamWriter::value(const QString& key, const QString& field) const
{
    m_node.SetAttribute(key, field);
}

void ParamWriter::value(const QString& key, const char16_t (&path)[kItemPathLength]) const
{
    const auto end = std::find(path, path + kItemPathLength, u'\0');
    m_node.SetAttribute(key, QString::fromUtf16(path, end - path));
}

void ParamWriter::pluginValue(const QString& key, const std::int32_t& field) const
{
    if (m_plugin)
        value(key, field);
}

void ParamWriter::writtenOnly(const QString& key, std::int32_t value) const
{
    m_node.SetAttributeInt(key, value);
}

void ParamWriter::blob(const BlobField& blob, std::uint8_t* const& data,
                       const std::int32_t& length) const
{
    if (!m_plugin || (!data && !blob.writeWhenEmpty))
        return;
    QString digits;
    BytesToDecimalString(data, digits, length);
    m_node.SetAttribute(blob.key, digits);
    if (!blob.lengthKey.isEmpty())
        m_node.SetAttributeInt(blob.lengthKey, data ? length : 0);
}

void freeBlob(const ItemPluginFunctions* plugin, ItemBufferKind allocKind, std::uint8_t*& data,
              std::int32_t& length)
{
    if (data && plugin)
        plugin->FreeBuffer(data, allocKind);
    data = nullptr;
    length = 0;
}
