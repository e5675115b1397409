// Arbitrary bytes as an INI file. What must hold besides "no crash, no hang":
//   - every listed key of a section is found again by value() and integer(), and fits the
//     key-list buffer together with the others;
//   - no value comes back longer than its buffer allows;
//   - the first key is the first of the list.

#include "platform/ini_file.h"
#include "tests/fuzz/fuzz_check.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The section names a reader asks for; the fuzzer finds its way to them through the seeds.
const char* const kSections[] = {"Images", "URL", "images2", "NAME", "Advert", "s"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const IniFile file =
        IniFile::fromBytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const char* name : kSections) {
        const QString section = QString::fromLatin1(name);
        const QStringList keys = file.keys(section);
        qsizetype used = 1;
        for (const QString& key : keys) {
            used += key.size() + 1;
            // Any text could be a value, so a missing key shows only as a value that follows
            // the fallback.
            const QString value = file.value(section, key, QStringLiteral("a"));
            check(value == file.value(section, key, QStringLiteral("b")),
                  "a listed key is not found");
            check(value.size() < IniFile::kValueBufferChars, "a value overflows its buffer");
            file.integer(section, key, 0);
        }
        check(used <= IniFile::kKeyListBufferChars, "the key list overflows its buffer");
        check(file.firstKey(section) == (keys.isEmpty() ? QString() : keys.first()),
              "the first key is not the first listed");
        check(file.values(section).size() == keys.size(), "values and keys differ in number");
    }
    return 0;
}
