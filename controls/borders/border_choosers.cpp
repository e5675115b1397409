#include "controls/borders/border_choosers.h"

#include "platform/app_folders.h"
#include "plugin-api/border/border_pattern_catalog.h"
#include "plugin-api/border/border_pattern_pictures.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace {

// The pictures of the pickers are as wide as the custom pattern's strip.
constexpr int kPictureWidth = kCustomPreviewWidth;

// Pattern `index` centred on white in a picture of the picker's size. The program's border
// settings and the border plug-in's window show the same pictures: they are drawn once and kept
// in Qt's pixmap cache, which both share.
QIcon patternIcon(int kind, int index, int pictureHeight)
{
    const QString folder = GetAppDirectory();
    const QString key = QStringLiteral("lumexa-border-pattern:%1:%2:%3:%4")
                            .arg(kind)
                            .arg(index)
                            .arg(pictureHeight)
                            .arg(folder);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return QIcon(picture);
    QImage work(kPictureWidth, pictureHeight, QImage::Format_RGB32);
    work.fill(Qt::white);
    const QImage pattern = borderPatternPicture(folder, kind, index);
    if (!pattern.isNull()) {
        QPainter painter(&work);
        painter.drawImage((kPictureWidth - pattern.width()) / 2,
                          pictureHeight / 2 - pattern.height() / 2, pattern);
    }
    picture = QPixmap::fromImage(work);
    QPixmapCache::insert(key, picture);
    return QIcon(picture);
}

// A pattern's entry in a picker: its picture is drawn when the picker first shows it. The
// program's border settings fill their pickers while the panel is still hidden at start, and most
// pictures are never looked at.
class PatternIconEngine : public QIconEngine
{
public:
    PatternIconEngine(int kind, int index, int pictureHeight)
        : m_kind(kind)
        , m_index(index)
        , m_pictureHeight(pictureHeight)
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    // `size` is in device pixels here, the icon's own pixmap() takes it in device-independent ones.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(scale > 0 ? size / scale : size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QIconEngine* clone() const override { return new PatternIconEngine(*this); }

private:
    const QIcon& icon()
    {
        if (m_icon.isNull())
            m_icon = patternIcon(m_kind, m_index, m_pictureHeight);
        return m_icon;
    }

    int m_kind;
    int m_index;
    int m_pictureHeight;
    QIcon m_icon;
};

} // namespace

void FillPatternPicker(QComboBox* picker, int count, int pictureHeight, int kind)
{
    picker->clear();
    picker->setIconSize(QSize(kPictureWidth, pictureHeight));
    for (int index = 0; index < count; ++index) {
        const std::optional<BorderPatternInfo> pattern = borderPatternInfo(kind, index);
        if (!pattern)
            break;
        picker->addItem(QIcon(new PatternIconEngine(kind, index, pictureHeight)),
                        QString::number(pattern->width), pattern->resource);
    }
}

void ShowCustomBorderPicture(QAbstractButton* button, const QByteArray& bytes)
{
    const QImage strip = customBorderPreview(bytes);
    if (strip.isNull()) {
        button->setIcon(QIcon());
        button->setText(QString());
        return;
    }
    button->setIconSize(strip.size());
    button->setIcon(QIcon(QPixmap::fromImage(strip)));
    button->setText(QString::number(strip.height()));
}

void ShowListPosition(QComboBox* list, int position)
{
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

void ShowModeRadio(QButtonGroup* modes, int mode)
{
    if (QAbstractButton* radio = modes->button(mode)) {
        radio->setChecked(true);
        return;
    }
    // An exclusive group keeps one radio checked; it lets go of all of them only while it is not.
    modes->setExclusive(false);
    for (QAbstractButton* radio : modes->buttons())
        radio->setChecked(false);
    modes->setExclusive(true);
}
