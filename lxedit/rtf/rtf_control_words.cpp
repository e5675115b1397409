#include "lxedit/rtf/rtf_control_words.h"

#include <string_view>
#include <unordered_map>

namespace {

// Destinations whose content is not text of the document. (\pntext is: it is the list number
// that a reader without lists shows.)
// clang-format off
constexpr const char* kSkippedDestinations[] = {
    "info", "stylesheet", "pict", "header", "headerl", "headerr", "headerf", "footer",
    "footerl", "footerr", "footerf", "fldinst", "footnote", "annotation", "object", "objdata",
    "nonshppict", "shppict", "xe", "tc", "txe", "rxe", "listtable", "listoverridetable",
    "revtbl", "rsidtbl", "filetbl", "author", "operator", "title", "subject", "keywords",
    "comment", "doccomm", "company", "template", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
    "aftnsepc", "aftncn", "bkmkstart", "bkmkend", "datafield", "themedata",
    "colorschememapping", "latentstyles", "datastore", "generator", "xmlnstbl", "pgdsctbl",
    "fchars", "lchars", "private", "pn", "atnid", "atnauthor", "atndate", "atnref", "buptim",
    "creatim", "printim", "revtim", "falt", "panose", "fname", "sp", "shpinst"
};
// clang-format on

const std::unordered_map<std::string_view, RtfWordMeaning>& meanings()
{
    static const std::unordered_map<std::string_view, RtfWordMeaning> meanings = [] {
        std::unordered_map<std::string_view, RtfWordMeaning> table{
            {"ansi", {RtfWord::Ansi}},
            {"ansicpg", {RtfWord::AnsiCodePage}},
            {"mac", {RtfWord::Mac}},
            {"pc", {RtfWord::Pc}},
            {"pca", {RtfWord::Pca}},
            {"deff", {RtfWord::DefaultFont}},
            {"fonttbl", {RtfWord::FontTable}},
            {"colortbl", {RtfWord::ColourTable}},
            {"plain", {RtfWord::Plain}},
            {"f", {RtfWord::Font}},
            {"fs", {RtfWord::FontSize}},
            {"b", {RtfWord::Bold}},
            {"i", {RtfWord::Italic}},
            {"ul", {RtfWord::Underline}},
            {"ulnone", {RtfWord::UnderlineNone}},
            {"cf", {RtfWord::Colour}},
            {"highlight", {RtfWord::Background}},
            {"cb", {RtfWord::Background}},
            {"strike", {RtfWord::Strike}},
            {"red", {RtfWord::Red}},
            {"green", {RtfWord::Green}},
            {"blue", {RtfWord::Blue}},
            {"fcharset", {RtfWord::Charset}},
            {"cpg", {RtfWord::CodePage}},
            {"pard", {RtfWord::ParagraphDefault}},
            {"par", {RtfWord::Paragraph}},
            {"line", {RtfWord::Line}},
            {"tab", {RtfWord::Tab}},
            {"rtlpar", {RtfWord::RightToLeftParagraph}},
            {"ltrpar", {RtfWord::LeftToRightParagraph}},
            {"ql", {RtfWord::AlignLeft}},
            {"qc", {RtfWord::AlignCentre}},
            {"qr", {RtfWord::AlignRight}},
            {"qj", {RtfWord::Justify}},
            {"sl", {RtfWord::LineSpacing}},
            {"slmult", {RtfWord::LineSpacingMultiple}},
            {"u", {RtfWord::Unicode}},
            {"uc", {RtfWord::UnicodeSkip}},
            {"bin", {RtfWord::Binary}},
            {"emdash", {RtfWord::Character, u'\u2014'}},
            {"endash", {RtfWord::Character, u'\u2013'}},
            {"emspace", {RtfWord::Character, u'\u2003'}},
            {"enspace", {RtfWord::Character, u'\u2002'}},
            {"bullet", {RtfWord::Character, u'\u2022'}},
            {"lquote", {RtfWord::Character, u'\u2018'}},
            {"rquote", {RtfWord::Character, u'\u2019'}},
            {"ldblquote", {RtfWord::Character, u'\u201C'}},
            {"rdblquote", {RtfWord::Character, u'\u201D'}},
        };
        // The other kinds of underline draw the one line the editor knows.
        for (const char* kind :
             {"uld", "uldb", "uldash", "uldashd", "uldashdd", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            table.emplace(kind, RtfWordMeaning{RtfWord::Underline});
        for (const char* destination : kSkippedDestinations)
            table.emplace(destination, RtfWordMeaning{RtfWord::SkippedDestination});
        return table;
    }();
    return meanings;
}

} // namespace

const RtfWordMeaning* findRtfWord(QByteArrayView letters)
{
    const auto found = meanings().find(std::string_view(letters.data(), size_t(letters.size())));
    return found == meanings().end() ? nullptr : &found->second;
}
