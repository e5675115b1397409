#include "lxbackground/background_tile.h"

#include "plugin-api/language_texts.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kRadioWidth = 22;
constexpr int kButtonWidth = 64;
constexpr int kMargin = 2;

} // namespace

CDialogBackgroundItem::CDialogBackgroundItem(QWidget* parent, const ListedBackgroundType& type,
                                             const LanguageTexts* texts,
                                             std::shared_ptr<bool> previewsStopped,
                                             bool moviePlayer, Actions actions)
    : QWidget(parent)
    , m_type(type)
    , m_texts(texts)
    , m_previewsStopped(std::move(previewsStopped))
    , m_moviePlayer(moviePlayer)
    , m_actions(std::move(actions))
{
    setFixedSize(kSize);
    setObjectName(type.key);
    m_radio = new QRadioButton(this);
    m_radio->setObjectName(QStringLiteral("choose"));
    // Each tile has its own parent, so the dialog keeps one button checked, not Qt.
    m_radio->setAutoExclusive(false);
    m_radio->setGeometry(kMargin, (kSize.height() - kRadioWidth) / 2, kRadioWidth, kRadioWidth);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->installEventFilter(this);
    m_modify = new QPushButton(this);
    m_modify->setObjectName(QStringLiteral("modify"));
    m_remove = new QPushButton(this);
    m_remove->setObjectName(QStringLiteral("remove"));
    const int buttonX = kSize.width() - kButtonWidth - kMargin;
    const int buttonHeight = kSize.height() / 2 - kMargin;
    m_modify->setGeometry(buttonX, kMargin, kButtonWidth, buttonHeight);
    m_remove->setGeometry(buttonX, kSize.height() / 2, kButtonWidth, buttonHeight);
    connect(m_radio, &QRadioButton::clicked, this, [this] {
        m_radio->setChecked(true);
        m_actions.chosen(this);
    });
    connect(m_modify, &QPushButton::clicked, this, [this] { m_actions.modify(this); });
    connect(m_remove, &QPushButton::clicked, this, [this] { m_actions.remove(this); });
    // A child by name, so that a test can watch each tick of the preview.
    m_timer.setParent(this);
    m_timer.setObjectName(QStringLiteral("previewTimer"));
    connect(&m_timer, &QTimer::timeout, this, [this] { previewTick(); });
    applyCaptions();
    setEditMode(false);
}

QString CDialogBackgroundItem::caption(const char* key) const
{
    const QString name = QLatin1String(key);
    return m_texts ? m_texts->GetText(name) : name;
}

void CDialogBackgroundItem::applyCaptions()
{
    m_modify->setText(caption("Modify"));
    m_remove->setText(caption("Remove"));
    const QString name =
        m_type.nameIsLanguageKey && m_texts ? m_texts->GetText(m_type.name) : m_type.name;
    m_preview->setToolTip(name);
}

void CDialogBackgroundItem::setType(const ListedBackgroundType& type)
{
    m_type = type;
    applyCaptions();
}

bool CDialogBackgroundItem::isChecked() const
{
    return m_radio->isChecked();
}

void CDialogBackgroundItem::setChecked(bool checked)
{
    m_radio->setChecked(checked);
}

void CDialogBackgroundItem::setEditMode(bool edit)
{
    m_radio->setVisible(!edit);
    m_modify->setVisible(edit);
    m_remove->setVisible(edit);
    const int left = kRadioWidth + kMargin;
    const int right = edit ? m_modify->x() - kMargin : m_modify->geometry().right();
    m_preview->setGeometry(left, 0, right - left, kSize.height());
    if (!m_picture.isNull())
        showPicture(m_picture);
}

void CDialogBackgroundItem::startPreview()
{
    m_timer.stop();
    m_movie.unload();
    m_frames.clear();
    m_frameCount = 0;
    if (*m_previewsStopped || m_type.paths.isEmpty() || !startAnimation())
        return;
    previewTick();
    m_timer.start(std::max(1, m_type.speed));
}

// Prepares the type's pictures; false when there is nothing to animate.
bool CDialogBackgroundItem::startAnimation()
{
    switch (m_type.kind) {
    case kBackgroundPack:
        return true;
    case kBackgroundMultiFrame:
        m_frameCount = m_frames.frameCount(m_type.paths.first());
        // One frame or none is no animation: the tile shows nothing.
        return m_frameCount > 1;
    case kBackgroundSwf:
        // Without the movie player a movie tile shows nothing.
        return m_moviePlayer && m_movie.load(m_type.paths.first(), m_preview->size());
    default:
        return false;
    }
}

void CDialogBackgroundItem::previewTick()
{
    if (*m_previewsStopped) {
        m_timer.stop();
        m_frames.clear(); // a stopped preview keeps no pictures
        return;
    }
    switch (m_type.kind) {
    case kBackgroundPack: {
        const int row = m_frameCounter % int(m_type.paths.size());
        m_frameCounter = row + 1;
        showPicture(m_frames.frame(m_type.paths[row]));
        break;
    }
    case kBackgroundMultiFrame: {
        const int frame = m_frameCounter % m_frameCount;
        m_frameCounter = frame + 1;
        showPicture(m_frames.frame(m_type.paths.first(), frame));
        break;
    }
    default:
        showPicture(m_movie.nextFrame());
        break;
    }
}

void CDialogBackgroundItem::showPicture(const QImage& picture)
{
    // A picture that does not load leaves the preview as it was.
    if (picture.isNull())
        return;
    m_picture = picture;
    m_preview->setPixmap(QPixmap::fromImage(stretchedPreview(picture, m_preview->size())));
}

QImage CDialogBackgroundItem::previewPicture() const
{
    return m_preview->pixmap().toImage();
}

bool CDialogBackgroundItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_preview && event->type() == QEvent::MouseButtonDblClick) {
        m_radio->setChecked(true);
        m_actions.chosen(this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
