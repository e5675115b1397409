#pragma once

// The buffers of an item record's text (EditorItemRecord::text). The host allocates and frees
// them only through the library's table, so every text buffer comes from this one heap.

#include <QByteArray>

#include <cstdint>

struct EditorItemRecord;

// Null for a size below 1 or when memory runs out.
void* allocEditorBuffer(int size);
void freeEditorBuffer(void* buffer);

// Puts `text` into the record in a new buffer and frees the one it replaces. False, with the
// record unchanged, when the buffer cannot be had.
bool replaceRecordText(EditorItemRecord& record, const QByteArray& text);
// The record's text bytes (a copy); empty without text.
QByteArray recordText(const EditorItemRecord& record);
