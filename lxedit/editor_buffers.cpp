#include "lxedit/editor_buffers.h"

#include "plugin-api/libraries/editor_library.h"

#include <cstdlib>
#include <cstring>

void* allocEditorBuffer(int size)
{
    return size > 0 ? std::malloc(std::size_t(size)) : nullptr;
}

void freeEditorBuffer(void* buffer)
{
    std::free(buffer);
}

bool replaceRecordText(EditorItemRecord& record, const QByteArray& text)
{
    std::uint8_t* replacement = nullptr;
    if (!text.isEmpty()) {
        if (text.size() > INT32_MAX)
            return false;
        replacement = static_cast<std::uint8_t*>(allocEditorBuffer(int(text.size())));
        if (!replacement)
            return false;
        std::memcpy(replacement, text.constData(), std::size_t(text.size()));
    }
    freeEditorBuffer(record.text);
    record.text = replacement;
    record.textLength = std::int32_t(text.size());
    return true;
}

QByteArray recordText(const EditorItemRecord& record)
{
    if (!record.text || record.textLength <= 0)
        return {};
    return QByteArray(reinterpret_cast<const char*>(record.text), record.textLength);
}
