#include "controls/borders/custom_border_dialog.h"

#include "platform/app_folders.h"
#include "plugin-api/border/border_pattern_pictures.h"
#include "plugin-api/language_texts.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace {

struct ColourButton
{
    const char* name;
    int picture; // images/custom-border/<picture>.png in the program folder
    QRgb colour;
};

// Black erases a cell: an unlit LED.
const ColourButton kColourButtons[] = {
    {"colourRed", 827, qRgb(255, 0, 0)},       {"colourGreen", 825, qRgb(0, 255, 0)},
    {"colourYellow", 829, qRgb(255, 255, 0)},  {"colourBlue", 823, qRgb(0, 0, 255)},
    {"colourMagenta", 826, qRgb(255, 0, 255)}, {"colourCyan", 824, qRgb(0, 255, 255)},
    {"colourWhite", 828, qRgb(255, 255, 255)}, {"colourBlack", 822, qRgb(0, 0, 0)},
};
constexpr int kFirstColour = 0; // red
constexpr int kColourButtonSide = 22;

QIcon colourIcon(int picture)
{
    return QIcon(GetAppDirectory() + QStringLiteral("/images/custom-border/%1.png").arg(picture));
}

const LanguageTexts& textsOrKeys(const LanguageTexts* texts)
{
    static const LanguageTexts noTexts;
    return texts ? *texts : noTexts;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

CCustomBorderDialog::CCustomBorderDialog(QByteArray& borderBytes, const LanguageTexts* texts,
                                         QWidget* parent)
    : QDialog(parent)
    , m_borderBytes(borderBytes)
    , m_grid(CustomBorderGrid::fromBytes(borderBytes))
    , m_currentColour(kColourButtons[kFirstColour].colour)
{
    setObjectName(QStringLiteral("CustomBorderDialog"));
    createControls();
    applyTexts(textsOrKeys(texts));
    fitToGrid();
}

void CCustomBorderDialog::createControls()
{
    m_strip = new QWidget(this);
    auto* row = new QHBoxLayout(m_strip);
    row->setContentsMargins(4, 2, 4, 2);
    m_widthLabel = new QLabel(m_strip);
    m_widthSpin = new QSpinBox(m_strip);
    m_widthSpin->setObjectName(QStringLiteral("widthSpin"));
    m_widthSpin->setRange(1, kMaxCustomBorderWidth);
    m_heightLabel = new QLabel(m_strip);
    m_heightSpin = new QSpinBox(m_strip);
    m_heightSpin->setObjectName(QStringLiteral("heightSpin"));
    m_heightSpin->setRange(1, kMaxCustomBorderHeight);
    // The edits only show the values: the arrows set them, in the steps the grid allows.
    for (QSpinBox* spin : {m_widthSpin, m_heightSpin}) {
        spin->findChild<QLineEdit*>()->setReadOnly(true);
        spin->setKeyboardTracking(false);
    }
    row->addWidget(m_widthLabel);
    row->addWidget(m_widthSpin);
    row->addWidget(m_heightLabel);
    row->addWidget(m_heightSpin);
    row->addStretch();

    m_colours = new QButtonGroup(this);
    for (int i = 0; i < int(std::size(kColourButtons)); ++i) {
        auto* button = new QToolButton(m_strip);
        button->setObjectName(QLatin1String(kColourButtons[i].name));
        button->setIcon(colourIcon(kColourButtons[i].picture));
        button->setFixedSize(kColourButtonSide, kColourButtonSide);
        button->setCheckable(true);
        button->setChecked(i == kFirstColour);
        m_colours->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch();
    m_okButton = new QPushButton(m_strip);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    row->addWidget(m_okButton);

    connect(m_colours, &QButtonGroup::idClicked, this,
            [this](int id) { m_currentColour = kColourButtons[id].colour; });
    connect(m_widthSpin, &QSpinBox::valueChanged, this, [this](int value) { OnWidthSpin(value); });
    connect(m_heightSpin, &QSpinBox::valueChanged, this,
            [this](int value) { OnHeightSpin(value); });
    connect(m_okButton, &QPushButton::clicked, this, &CCustomBorderDialog::accept);
}

void CCustomBorderDialog::applyTexts(const LanguageTexts& texts)
{
    setWindowTitle(texts.GetText(u"Custom"));
    m_widthLabel->setText(texts.GetText(u"Width"));
    m_heightLabel->setText(texts.GetText(u"Height"));
    m_okButton->setText(texts.GetText(u"OK"));
}

void CCustomBorderDialog::fitToGrid()
{
    const QSignalBlocker blockWidth(m_widthSpin);
    const QSignalBlocker blockHeight(m_heightSpin);
    m_widthSpin->setValue(m_grid.width());
    m_heightSpin->setValue(m_grid.height());
    const QSize client = m_grid.clientSize();
    // The top-left corner stays where it is; the grid below the strip is drawn anew.
    setFixedSize(client);
    m_strip->setGeometry(0, 0, client.width(), CustomBorderGrid::kControlStripHeight);
    update();
}

void CCustomBorderDialog::OnWidthSpin(int value)
{
    m_grid.stepWidth(sign(value - m_grid.width()));
    fitToGrid();
}

void CCustomBorderDialog::OnHeightSpin(int value)
{
    m_grid.stepHeight(sign(value - m_grid.height()));
    fitToGrid();
}

void CCustomBorderDialog::accept()
{
    m_borderBytes = m_grid.toBytes();
    m_patternBitmap = m_grid.toPicture();
    QDialog::accept();
}

void CCustomBorderDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int top = CustomBorderGrid::kControlStripHeight;
    painter.fillRect(0, top, width(), height() - top, QColor(CustomBorderGrid::kGridGrey));
    for (int row = 0; row < m_grid.height(); ++row) {
        for (int column = 0; column < m_grid.width(); ++column)
            painter.fillRect(m_grid.cellRect(row, column), QColor(m_grid.cell(row, column)));
    }
}

void CCustomBorderDialog::paintCellAt(QPoint point)
{
    const std::optional<QPoint> cell = m_grid.cellAt(point);
    if (cell && m_grid.paint(cell->y(), cell->x(), m_currentColour))
        update(m_grid.cellRect(cell->y(), cell->x()));
}

void CCustomBorderDialog::mousePressEvent(QMouseEvent* event)
{
    // Only a press on a cell starts painting; Qt keeps the moves coming to the window until the
    // button is released.
    if (event->button() != Qt::LeftButton || !m_grid.cellAt(event->position().toPoint())) {
        QDialog::mousePressEvent(event);
        return;
    }
    m_painting = true;
    paintCellAt(event->position().toPoint());
}

void CCustomBorderDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_painting)
        paintCellAt(event->position().toPoint());
}

void CCustomBorderDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_painting = false;
    QDialog::mouseReleaseEvent(event);
}

std::optional<QByteArray> RunCustomBorderEditor(QWidget* parent, const QByteArray& current,
                                                const LanguageTexts* texts)
{
    QByteArray bytes = current;
    CCustomBorderDialog dialog(bytes, texts, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return bytes;
}
