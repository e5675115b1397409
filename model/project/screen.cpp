#include "model/project/screen.h"

#include "model/area/area_search.h"
#include "model/image/screen_preview.h"
#include "model/tree/attribute_node.h"
#include "model/tree/node_values.h"

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kProgramLevel = 2;
constexpr int kProgramType = 1;
const QString kFilePath = u"filepath"_s;

} // namespace

CScreen::CScreen(AttributeNode* node)
    : m_node(node)
{}

CScreen::~CScreen()
{
    m_programs.clear();
    DeleteNodeTree(m_node);
}

void CScreen::SaveParameters()
{
    WriteKeys(*m_node);
    for (const auto& program : m_programs)
        program->WriteProgramAttributes();
}

void CScreen::LoadParameters()
{
    ReadKeys(*m_node);
}

bool CScreen::SetAttribute(const QString& key, const QString& value)
{
    return m_node->SetAttribute(key, value);
}

QString CScreen::GetAttribute(const QString& key)
{
    return m_node->GetAttribute(key);
}

QString CScreen::GetFilePath() const
{
    return nodeText(*m_node, kFilePath);
}

void CScreen::SetFilePath(const QString& filePath)
{
    m_node->SetAttribute(kFilePath, filePath);
    path = filePath;
}

CProgram* CScreen::GetProgram(int index) const
{
    return index >= 0 && index < GetProgramCount() ? m_programs[size_t(index)].get() : nullptr;
}

CProgram* CScreen::AddProgram()
{
    auto* node = new AttributeNode(kProgramType, kProgramLevel);
    m_node->AddChild(node);
    m_programs.push_back(std::make_unique<CProgram>(node, this, true));
    return m_programs.back().get();
}

std::vector<PageFileRefusal> CScreen::BuildProgramsFromNode()
{
    std::vector<PageFileRefusal> refused;
    for (AttributeNode* child : m_node->children()) {
        m_programs.push_back(std::make_unique<CProgram>(child, this, false));
        const std::vector<PageFileRefusal> pages = m_programs.back()->BuildAreasFromNode();
        refused.insert(refused.end(), pages.begin(), pages.end());
    }
    return refused;
}

CProgram* CScreen::CopyProgram(CProgram& source)
{
    // The node copy takes the attributes only; the areas are copied one by one below.
    source.WriteProgramAttributes();
    auto* node = new AttributeNode(*source.node());
    m_node->AddChild(node);
    m_programs.push_back(std::make_unique<CProgram>(node, this, false));
    CProgram* copy = m_programs.back().get();
    copy->CopyAreasFrom(source.areas());
    return copy;
}

void CScreen::InsertProgramCopies(const ProgramList& sources)
{
    // Copying a screen's programs into that same screen must not walk the programs being added.
    const size_t count = sources.size();
    std::vector<CProgram*> copies;
    for (size_t i = 0; i < count; ++i)
        copies.push_back(CopyProgram(*sources[i]));
    // The copies are saved in the order the sources are saved in, which a move may have made
    // differ from the order of the records: the copies' creation numbers are dealt out by the
    // rank of their sources' numbers.
    std::vector<int> numbers;
    for (const CProgram* copy : copies)
        numbers.push_back(copy->node()->order);
    std::vector<size_t> byOrder(count);
    std::iota(byOrder.begin(), byOrder.end(), size_t(0));
    std::sort(byOrder.begin(), byOrder.end(), [&sources](size_t a, size_t b) {
        return sources[a]->node()->order < sources[b]->node()->order;
    });
    for (size_t rank = 0; rank < count; ++rank)
        copies[byOrder[rank]]->node()->order = numbers[rank];
}

void CScreen::DeleteProgram(int index)
{
    CProgram* program = GetProgram(index);
    if (!program)
        return;
    m_programs.erase(m_programs.begin() + index);
}

void CScreen::RemoveAllPrograms()
{
    m_programs.clear();
    if (m_node->parent())
        m_node->parent()->RemoveChild(m_node);
}

int CScreen::CountSelectedPrograms() const
{
    return int(std::count_if(m_programs.begin(), m_programs.end(),
                             [](const auto& program) { return program->ProgramCheck != 0; }));
}

bool CScreen::FindOverlappingRegions(int& programIndex) const
{
    for (int i = 0; i < GetProgramCount(); ++i) {
        const CProgram& program = *m_programs[size_t(i)];
        if (program.ProgramCheck != 0 && HasOverlappingAreas(program.areas())) {
            programIndex = i;
            return true;
        }
    }
    return false;
}

bool CScreen::StepZoom(bool in)
{
    const int next = in ? zoom + 1 : zoom - 1;
    if (next < 1 || next > 3)
        return false;
    zoom = next;
    for (const auto& program : m_programs) {
        for (const auto& area : program->areas())
            area->SetZoom(zoom);
    }
    return true;
}

const QImage* CScreen::CreatePreviewBitmap(int topMargin, bool rebuild)
{
    if (rebuild)
        m_previewBitmap.reset();
    if (!m_previewBitmap) {
        QImage picture = DrawScreenPreview(*this, topMargin);
        if (picture.isNull())
            return nullptr;
        m_previewBitmap = std::make_unique<QImage>(std::move(picture));
    }
    return m_previewBitmap.get();
}

ScreenImage CScreen::BuildSendData(const ScreenImageInputs& inputs)
{
    return BuildScreenImage(*this, inputs);
}
