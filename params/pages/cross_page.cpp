#include "params/pages/cross_page.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "params/pages/digits_step_edit.h"
#include "params/pages/unit_step_edit.h"
#include "params/wizard/param_wizard_access.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int widthSection(int block)
{
    return 2 * block + 1;
}

int heightSection(int block)
{
    return 2 * block + 2;
}

} // namespace

CCrossPage::CCrossPage(ParamWizardAccess& wizard)
    : QWidget(&wizard.wizardWindow())
    , m_wizard(wizard)
    , m_params(wizard.params())
{
    m_picture = new QLabel(this);
    m_picture->setFixedSize(kCrossPictureSide, kCrossPictureSide);
    QImage black(kCrossPictureSide, kCrossPictureSide, QImage::Format_RGB32);
    black.fill(Qt::black);
    m_picture->setPixmap(QPixmap::fromImage(black));
    m_buttons = makeWizardButtons(wizard, this, kPrevButton | kNextButton | kFinishButton);

    auto* top = new QHBoxLayout;
    top->addWidget(buildBlockGrid(), 1);
    top->addWidget(m_picture, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addLayout(m_buttons.row);
    connectControls();
    relabel();
}

QWidget* CCrossPage::buildBlockGrid()
{
    auto* grid = new QWidget(this);
    auto* layout = new QGridLayout(grid);
    m_widthHeading = new QLabel(grid);
    m_heightHeading = new QLabel(grid);
    m_widthHeading->setAlignment(Qt::AlignCenter);
    m_heightHeading->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_widthHeading, 0, 1, 1, 2);
    layout->addWidget(m_heightHeading, 0, 3, 1, 2);
    // Under each of the two, a heading for its boards and one for its pixels.
    for (size_t column = 0; column < m_columnHeadings.size(); ++column) {
        m_columnHeadings[column] = new QLabel(grid);
        m_columnHeadings[column]->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_columnHeadings[column], 1, int(column) + 1);
    }
    constexpr int kFirstBlockRow = 2;
    for (int block = 0; block < 3; ++block) {
        const int row = block + kFirstBlockRow;
        m_blockNames[size_t(block)] = new QLabel(grid);
        layout->addWidget(m_blockNames[size_t(block)], row, 0);
        int column = 1;
        for (int section : {widthSection(block), heightSection(block)}) {
            m_boards[size_t(section - 1)] = new DigitsStepEdit(grid);
            m_pixels[size_t(section - 1)] = new DigitsStepEdit(grid);
            layout->addWidget(m_boards[size_t(section - 1)], row, column++);
            layout->addWidget(m_pixels[size_t(section - 1)], row, column++);
        }
        m_boardCaptions[size_t(block)] = new QLabel(grid);
        m_boardTotals[size_t(block)] = new QLabel(grid);
        m_pointCaptions[size_t(block)] = new QLabel(grid);
        m_pointTotals[size_t(block)] = new QLabel(grid);
        layout->addWidget(m_boardCaptions[size_t(block)], row, column++);
        layout->addWidget(m_boardTotals[size_t(block)], row, column++);
        layout->addWidget(m_pointCaptions[size_t(block)], row, column++);
        layout->addWidget(m_pointTotals[size_t(block)], row, column++);
    }
    // The rows stay together at the top, beside the picture.
    layout->setRowStretch(kFirstBlockRow + 3, 1);
    return grid;
}

void CCrossPage::connectControls()
{
    for (int section = kCrossTopWidth; section <= kCrossBottomHeight; ++section) {
        boardEdit(section)->onCommit = [this, section] { OnBoardsTyped(section); };
        pixelEdit(section)->onCommit = [this, section] { OnPixelsTyped(section); };
        for (UnitStepEdit* edit : {boardEdit(section), pixelEdit(section)})
            edit->onStep = [this, section](int steps) { OnStep(section, steps); };
    }
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] { relabel(); });
}

void CCrossPage::relabel()
{
    m_widthHeading->setText(languageText(u"ScreenWidth"));
    m_heightHeading->setText(languageText(u"ScreenHeight"));
    for (size_t column = 0; column < m_columnHeadings.size(); ++column)
        m_columnHeadings[column]->setText(
            languageText(column % 2 == 0 ? u"UnitBoards" : u"Points"));
    m_blockNames[0]->setText(languageText(u"CrossTop"));
    m_blockNames[1]->setText(languageText(u"CrossCenter"));
    m_blockNames[2]->setText(languageText(u"CrossBottom"));
    for (QLabel* caption : m_boardCaptions)
        caption->setText(languageText(u"UnitBoards") + u':');
    for (QLabel* caption : m_pointCaptions)
        caption->setText(languageText(u"Points") + u':');
    relabelWizardButtons(m_buttons);
}

CrossUnit CCrossPage::unit() const
{
    // The basic page of the model keeps the unit board; a unit side of 0 would leave nothing to
    // divide by.
    const QSize board = m_wizard.unitBoardSize();
    return {std::max(board.width(), 1), std::max(board.height(), 1)};
}

void CCrossPage::LoadParams()
{
    ::LoadParams(m_layout, m_params, unit());
    showLayout();
}

void CCrossPage::UpdateLayout(int section)
{
    ::UpdateLayout(m_layout, m_params, unit(), section);
    showLayout();
}

void CCrossPage::OnBoardsTyped(int section)
{
    SetBoardCount(m_layout, section, boardEdit(section)->number());
    UpdateLayout(section);
}

void CCrossPage::OnPixelsTyped(int section)
{
    SetPixelCount(m_layout, section, pixelEdit(section)->number(), unit());
    UpdateLayout(section);
}

void CCrossPage::OnStep(int section, int steps)
{
    // The arrow's delta is the opposite of the step: up adds a board.
    StepCount(m_layout, section, -steps);
    UpdateLayout(section);
}

void CCrossPage::showLayout()
{
    const CrossUnit shownUnit = unit();
    CrossLayout counts = m_layout;
    for (int section = kCrossTopWidth; section <= kCrossBottomHeight; ++section) {
        const int boards = *CountOfSection(counts, section);
        const int side = IsWidthSection(section) ? shownUnit.width : shownUnit.height;
        boardEdit(section)->setNumber(boards);
        pixelEdit(section)->setNumber(boards * side);
    }
    const CrossTotals totals = CrossLayoutTotals(m_layout, shownUnit);
    const std::array<int, 3> boards{totals.topBoards, totals.centreBoards, totals.bottomBoards};
    const std::array<int, 3> points{totals.topPixels, totals.centrePixels, totals.bottomPixels};
    for (size_t block = 0; block < 3; ++block) {
        m_boardTotals[block]->setText(QString::number(boards[block]));
        m_pointTotals[block]->setText(QString::number(points[block]));
    }
    m_picture->setPixmap(QPixmap::fromImage(DrawCrossPicture(m_params, shownUnit)));
}
