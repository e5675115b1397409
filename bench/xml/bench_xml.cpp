// Opening and saving a 13 MB project file (one screen, 16 programs, 1,600 areas with long
// attribute values) as the program does, each beside pugixml doing the same: opening and loading
// the file beside pugixml's load_file of it (the file read included, as they read it), the tree
// read out of the text in memory beside pugixml's parse of the same bytes, saving beside pugixml's
// save. Opening (CProjectDocument::OpenProjectFile) reads the tree and builds the screen's,
// programs' and areas' records from it; saving (CProjectDocument::SaveScreen) stores the records'
// parameters in the tree, sorts the programs and writes the file. The file is the one the program
// saves, so that it holds every key the records store and a save writes the bytes it opened.
// The store alone is measured as well (XmlTreeStore::Load and Save), and the two parts of its
// load: reading the file with its encoding settled, and reading the tree out of the text in
// memory. The files live in /dev/shm when there is one, so that the disk's flush is not what is
// measured. Every time and rate is wall-clock: a user waits for each, and a file of a megabyte or
// more is read in two halves on two threads. After the report the opening, the tree's reading and
// the saving are printed beside pugixml's. Counters:
//   bytes_per_second   file bytes loaded or saved per second (freeing what was loaded is not
//                      timed);
//   peak_heap_MB       the most heap the operation held above what was in use before it;
//   peak_per_file_byte that peak divided by the file size.

#include "heap_counter.h"

#include "bench/ratio_reporter.h"
#include "model/project/project_document.h"
#include "model/tree/attribute_node.h"
#include "model/tree/xml_tree_reader.h"
#include "model/tree/xml_tree_store.h"
#include "xml/xml_result_log.h"
#include "xml/xml_text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPrograms = 16;
constexpr int kAreasPerProgram = 100;
// The stored pictures and fonts of an area: three decimal digits per byte.
constexpr int kBlobBytes = 1750;

struct TreeDeleter
{
    void operator()(AttributeNode* root) const { DeleteNodeTree(root); }
};
using Tree = std::unique_ptr<AttributeNode, TreeDeleter>;

QString blobText(int bytes, int seed)
{
    QString text(bytes * 3, Qt::Uninitialized);
    QChar* out = text.data();
    for (int i = 0; i < bytes; ++i) {
        const int value = (i * 131 + seed * 17) & 0xFF;
        *out++ = QChar(u'0' + value / 100);
        *out++ = QChar(u'0' + value / 10 % 10);
        *out++ = QChar(u'0' + value % 10);
    }
    return text;
}

Tree makeScreen()
{
    Tree screen(new AttributeNode(0, 1));
    const char* screenKeys[] = {"CardType",  "width",    "height",     "ScanMode", "Frequency",
                                "Ghosting",  "Optimize", "LumiDef",    "zoom",     "color",
                                "GrayLevel", "DataPol",  "OEPolarity", "Address",  "Port"};
    for (int i = 0; i < int(std::size(screenKeys)); ++i)
        screen->SetAttributeInt(QLatin1String(screenKeys[i]), i * 37);
    screen->SetAttribute(u"Name"_s, u"Lobby & entrance <main>"_s);

    const char* areaKeys[] = {"x",         "y",        "cx",          "cy",        "Speed",
                              "Effect",    "StayTime", "FontSize",    "FontColor", "BackColor",
                              "Align",     "Border",   "BorderSpeed", "Single",    "Lines",
                              "Run",       "Clear",    "Repeat",      "Bold",      "Italic",
                              "Underline", "Rotation", "Gap",         "Mirror",    "Flash"};
    const QString text =
        u"Welcome \u6b22\u8fce\u5149\u4e34 \"LED\" <news> & weather; "_s.repeated(6);
    for (int p = 0; p < kPrograms; ++p) {
        auto* program = new AttributeNode(1, 2);
        program->SetAttribute(u"Name"_s, u"Program %1"_s.arg(p));
        program->SetAttributeInt(u"PlayTime"_s, 30 + p);
        program->SetAttributeInt(u"Week"_s, 127);
        screen->AddChild(program);
        for (int a = 0; a < kAreasPerProgram; ++a) {
            const int serial = p * kAreasPerProgram + a;
            auto* area = new AttributeNode(1 + serial % 12, 3);
            for (int k = 0; k < int(std::size(areaKeys)); ++k)
                area->SetAttributeInt(QLatin1String(areaKeys[k]), serial * 7 + k);
            area->SetAttribute(u"Text"_s, text);
            area->SetAttribute(u"Path"_s, u"/home/user/Lumexa/ProjFile/area_%1.bin"_s.arg(serial));
            area->SetAttribute(u"PicData"_s, blobText(kBlobBytes, serial));
            program->AddChild(area);
        }
    }
    return screen;
}

// The generated file, made once for every benchmark of the run: the tree above saved, opened and
// saved again by the document.
struct Fixture
{
    Fixture()
        : folder(QDir(u"/dev/shm"_s).exists() ? u"/dev/shm/lumexa-bench-XXXXXX"_s
                                              : QDir::tempPath() + u"/lumexa-bench-XXXXXX"_s)
    {
        const QString generated = folder.filePath(u"generated.lx3"_s);
        Tree screen = makeScreen();
        AttributeNode holder(0, 0);
        holder.AddChild(screen.get());
        XmlTreeStore().Save(generated, &holder);
        holder.RemoveChild(screen.get());
        path = folder.filePath(u"screen.lx3"_s);
        CProjectDocument document;
        if (!document.OpenProjectFile(generated))
            return;
        // The path it is opened from, as an opened file records it.
        document.GetScreen(0)->SetFilePath(path);
        if (!document.SaveScreen(0, path))
            return;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }

    QString output(const char* name) const { return folder.filePath(QLatin1String(name)); }

    QTemporaryDir folder;
    QString path;
    QByteArray bytes;
};

const Fixture& fixture()
{
    static const Fixture instance;
    return instance;
}

Tree loadTree(const QString& path)
{
    AttributeNode holder(0, 0);
    XmlTreeStore().Load(path, &holder);
    if (holder.children().empty())
        return nullptr;
    AttributeNode* root = holder.children().front();
    holder.RemoveChild(root);
    return Tree(root);
}

// Runs `operation` once outside the timing and reports the heap it held at most.
template<typename Operation> void reportPeakHeap(benchmark::State& state, Operation operation)
{
    heapcounter::start();
    operation();
    const double peak = double(heapcounter::stop());
    state.counters["peak_heap_MB"] = peak / (1 << 20);
    state.counters["peak_per_file_byte"] = peak / double(fixture().bytes.size());
}

bool checkFixture(benchmark::State& state)
{
    if (fixture().bytes.isEmpty()) {
        state.SkipWithError("the project file could not be generated");
        return false;
    }
    return true;
}

void BM_LoadProject(benchmark::State& state)
{
    if (!checkFixture(state))
        return;
    reportPeakHeap(state, [] { loadTree(fixture().path); });
    for (auto _ : state) {
        Tree tree = loadTree(fixture().path);
        if (!tree) {
            state.SkipWithError("the project file did not load");
            return;
        }
        benchmark::DoNotOptimize(tree.get());
        // Freeing the tree is not part of loading it.
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes.size());
}

// The first part of a load: the file read and its encoding settled (UTF-8, checked).
void BM_LoadProjectText(benchmark::State& state)
{
    if (!checkFixture(state))
        return;
    for (auto _ : state) {
        int flags = 0;
        XmlFileText text;
        XmlResultLog log;
        if (!readXmlFileText(flags, text, fixture().path, log) || !text.isUtf8) {
            state.SkipWithError("the project file was not read as UTF-8");
            return;
        }
        benchmark::DoNotOptimize(text.utf8.data());
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes.size());
}

// The second part: the tree read out of the file's bytes in memory.
void BM_LoadProjectTree(benchmark::State& state)
{
    if (!checkFixture(state))
        return;
    int flags = 0;
    XmlFileText text;
    XmlResultLog log;
    readXmlFileText(flags, text, fixture().path, log);
    for (auto _ : state) {
        AttributeNode holder(0, 0);
        readXmlTree(text.utf8, &holder);
        if (holder.children().empty()) {
            state.SkipWithError("the project file holds no tree");
            return;
        }
        Tree tree(holder.children().front());
        holder.RemoveChild(tree.get());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes.size());
}

void BM_SaveProject(benchmark::State& state)
{
    if (!checkFixture(state))
        return;
    Tree tree = loadTree(fixture().path);
    AttributeNode holder(0, 0);
    holder.AddChild(tree.get());
    const QString output = fixture().output("saved.lx3");
    reportPeakHeap(state, [&] { XmlTreeStore().Save(output, &holder); });
    for (auto _ : state) {
        if (!XmlTreeStore().Save(output, &holder)) {
            state.SkipWithError("the project file could not be saved");
            break;
        }
    }
    holder.RemoveChild(tree.get());
    state.SetBytesProcessed(state.iterations() * fixture().bytes.size());
}

void BM_OpenProjectFile(benchmark::State& state)
{
    if (!checkFixture(state))
        return;
    reportPeakHeap(state, [] { CProjectDocument().OpenProjectFile(fixture().path); });
    for (auto _ : state) {
        auto document = std::make_unique<CProjectDocument>();
        if (!document->OpenProjectFile(fixture().path)) {
            state.SkipWithError("the project file did not open");
            return;
        }
        benchmark::DoNotOptimize(document->GetScreen(0));
        // Closing the project is not part of opening it.
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes.size());
}

void BM_SaveScreen(benchmark::State& state)
{
    if (!checkFixture(state))
        return;
    CProjectDocument document;
    if (!document.OpenProjectFile(fixture().path)) {
        state.SkipWithError("the project file did not open");
        return;
    }
    const QString output = fixture().output("screen-saved.lx3");
    reportPeakHeap(state, [&] { document.SaveScreen(0, output); });
    for (auto _ : state) {
        if (!document.SaveScreen(0, output)) {
            state.SkipWithError("the project file could not be saved");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes.size());
    QFile saved(output);
    if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != fixture().bytes)
        state.SkipWithError("the saved file differs from the one opened");
}

// The yardstick of reading the tree out of the text in memory: pugixml's parse of the same bytes.
void BM_PugixmlParse(benchmark::State& state)
{
    if (!checkFixture(state))
        return;
    const QByteArray& bytes = fixture().bytes;
    reportPeakHeap(state, [&] {
        pugi::xml_document doc;
        doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    });
    pugi::xml_document doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
        if (!doc.load_buffer(bytes.constData(), size_t(bytes.size()))) {
            state.SkipWithError("pugixml could not parse the project file");
            return;
        }
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The yardstick of opening and loading a project: pugixml's load of the same file, read from the
// file system as they read it.
void BM_PugixmlLoadFile(benchmark::State& state)
{
    if (!checkFixture(state))
        return;
    const QByteArray path = QFile::encodeName(fixture().path);
    pugi::xml_document doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
        if (!doc.load_file(path.constData())) {
            state.SkipWithError("pugixml could not load the project file");
            return;
        }
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes.size());
}

void BM_PugixmlSave(benchmark::State& state)
{
    if (!checkFixture(state))
        return;
    const QByteArray& bytes = fixture().bytes;
    pugi::xml_document doc;
    doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    // One element per line without indentation, as the store writes.
    const QByteArray output = QFile::encodeName(fixture().output("pugixml.lx3"));
    reportPeakHeap(state, [&] { doc.save_file(output.constData(), ""); });
    for (auto _ : state) {
        if (!doc.save_file(output.constData(), "")) {
            state.SkipWithError("pugixml could not save the project file");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(BM_OpenProjectFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PugixmlLoadFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadProjectText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadProjectTree)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PugixmlSave)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::AddCustomContext("project_file_MB",
                                std::to_string(double(fixture().bytes.size()) / (1 << 20)));
    using Ratio = benchreport::RatioReporter::Ratio;
    constexpr auto time = benchreport::RatioReporter::Compare::Time;
    benchreport::RatioReporter reporter({
        Ratio{"BM_OpenProjectFile", "BM_PugixmlLoadFile", time},
        Ratio{"BM_LoadProjectTree", "BM_PugixmlParse", time},
        Ratio{"BM_SaveScreen", "BM_PugixmlSave", time},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "peak resident set of the whole run: %.1f MB\n",
                 double(usage.ru_maxrss) / 1024);
    benchmark::Shutdown();
    return 0;
}
