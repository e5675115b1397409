#include "lxbackground/background_type_dlg.h"

#include "lxbackground/background_picture.h"
#include "plugin-api/language_texts.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize kPreviewSize(432, 328);

const char* kindKey(int kind)
{
    switch (kind) {
    case kBackgroundMultiFrame:
        return "MultiFrame";
    case kBackgroundSwf:
        return "SWF";
    default:
        return "Pack";
    }
}

QPushButton* button(QWidget* parent, const char* name)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setAutoDefault(false);
    return made;
}

} // namespace

CDialogAddImages::CDialogAddImages(QWidget* parent, const LanguageTexts* texts, bool swf)
    : QDialog(parent)
    , m_texts(texts)
{
    m_form = openTypeForm({}, swf, caption("Untitled"));
    m_chooseFiles = [this](bool several) {
        return several ? QFileDialog::getOpenFileNames(this)
                       : QStringList{QFileDialog::getOpenFileName(this)};
    };
    buildControls();
    applyCaptions();
    showForm();
    // A child by name, so that a test can watch each tick of the preview.
    m_timer.setParent(this);
    m_timer.setObjectName(QStringLiteral("previewTimer"));
    connect(&m_timer, &QTimer::timeout, this, [this] { previewTick(); });
}

QString CDialogAddImages::caption(const char* key) const
{
    const QString name = QLatin1String(key);
    return m_texts ? m_texts->GetText(name) : name;
}

void CDialogAddImages::prefill(const BackgroundTypePrefill& prefill)
{
    m_form = openTypeForm(prefill, m_form.swfOffered, caption("Untitled"));
    showForm();
}

void CDialogAddImages::setFileChooser(std::function<QStringList(bool several)> chooser)
{
    m_chooseFiles = std::move(chooser);
}

void CDialogAddImages::buildControls()
{
    m_files = new QTreeWidget(this);
    m_files->setObjectName(QStringLiteral("fileList"));
    m_files->setColumnCount(2);
    m_files->setRootIsDecorated(false);
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_files->setColumnWidth(0, 50);
    m_files->setColumnWidth(1, 300);
    m_files->setStyleSheet(QStringLiteral("QTreeWidget { background: rgb(220, 220, 255); "
                                          "color: rgb(0, 0, 255); }"));
    connect(m_files, &QTreeWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(kPreviewSize);
    m_preview->setAlignment(Qt::AlignCenter);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind"));
    connect(m_kind, &QComboBox::activated, this, [this](int index) { onKindChosen(index); });
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("typeName"));
    m_speed = new QSpinBox(this);
    m_speed->setObjectName(QStringLiteral("speed"));
    m_speed->setRange(kMinimumBackgroundSpeed, kMaximumBackgroundSpeed);
    m_kindLabel = new QLabel(this);
    m_nameLabel = new QLabel(this);
    m_speedLabel = new QLabel(this);

    m_ok = button(this, "ok");
    m_cancel = button(this, "cancel");
    m_previewButton = button(this, "previewButton");
    m_add = button(this, "addFiles");
    m_remove = button(this, "removeFiles");
    m_up = button(this, "moveUp");
    m_down = button(this, "moveDown");
    m_up->setText(QStringLiteral("\u2191"));
    m_down->setText(QStringLiteral("\u2193"));
    connect(m_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_previewButton, &QPushButton::clicked, this, [this] { togglePreview(); });
    connect(m_add, &QPushButton::clicked, this, [this] { addFiles(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeFiles(); });
    connect(m_up, &QPushButton::clicked, this, [this] { moveFile(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveFile(1); });

    auto* fields = new QGridLayout;
    fields->addWidget(m_kindLabel, 0, 0);
    fields->addWidget(m_kind, 0, 1);
    fields->addWidget(m_nameLabel, 1, 0);
    fields->addWidget(m_name, 1, 1);
    fields->addWidget(m_speedLabel, 2, 0);
    fields->addWidget(m_speed, 2, 1);
    auto* fileButtons = new QHBoxLayout;
    for (QPushButton* each : {m_add, m_remove, m_up, m_down})
        fileButtons->addWidget(each);
    auto* left = new QVBoxLayout;
    left->addWidget(m_files);
    left->addLayout(fileButtons);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* each : {m_ok, m_cancel, m_previewButton})
        buttons->addWidget(each);
    buttons->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(m_preview);
    right->addLayout(fields);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    layout->addLayout(buttons);
}

void CDialogAddImages::applyCaptions()
{
    setWindowTitle(caption("BackgroundTypeTitle"));
    m_ok->setText(caption("OK"));
    m_cancel->setText(caption("Cancel"));
    m_previewButton->setText(caption(isPreviewing() ? "Stop" : "Preview"));
    m_add->setText(caption("Add"));
    m_remove->setText(caption("Remove"));
    m_kindLabel->setText(caption("Type"));
    m_nameLabel->setText(caption("TypeName"));
    m_speedLabel->setText(caption("Speed"));
    m_files->setHeaderLabels({caption("Index"), caption("Path")});
}

// Puts the whole form into the controls.
void CDialogAddImages::showForm()
{
    m_showingForm = true;
    m_kind->clear();
    for (int kind : offeredKinds(m_form))
        m_kind->addItem(caption(kindKey(kind)), kind);
    showKind();
    m_name->setText(m_form.name);
    m_speed->setValue(m_form.speed);
    m_files->clear();
    for (int row = 0; row < m_form.paths.size(); ++row)
        new QTreeWidgetItem(m_files, {rowNumberText(row), m_form.paths[row]});
    for (int row : m_form.selection)
        m_files->topLevelItem(row)->setSelected(true);
    if (!m_form.selection.isEmpty())
        m_files->setCurrentItem(m_files->topLevelItem(m_form.selection.first()), 0,
                                QItemSelectionModel::NoUpdate);
    m_showingForm = false;
    m_add->setEnabled(addFilesEnabled(m_form) && !isPreviewing());
    if (!m_form.selection.isEmpty())
        showRowPicture(m_form.selection.first());
    else if (m_form.paths.isEmpty())
        showPicture({});
    else
        showRowPicture(0);
}

void CDialogAddImages::showKind()
{
    m_kind->setCurrentIndex(std::max(0, m_kind->findData(m_form.kind)));
}

void CDialogAddImages::readControls()
{
    m_form.name = m_name->text();
    m_form.speed = m_speed->value();
}

void CDialogAddImages::onKindChosen(int index)
{
    changeKind(m_form, m_kind->itemData(index).toInt());
    showKind();
    m_add->setEnabled(addFilesEnabled(m_form) && !isPreviewing());
}

void CDialogAddImages::onSelectionChanged()
{
    if (m_showingForm)
        return;
    m_form.selection.clear();
    for (int row = 0; row < m_files->topLevelItemCount(); ++row) {
        if (m_files->topLevelItem(row)->isSelected())
            m_form.selection.append(row);
    }
    if (!m_form.selection.isEmpty())
        showRowPicture(m_form.selection.first());
}

void CDialogAddImages::addFiles()
{
    const bool several = m_form.kind == kBackgroundPack;
    QStringList chosen = m_chooseFiles(several);
    chosen.removeAll(QString());
    if (chosen.isEmpty())
        return;
    if (!several)
        chosen = chosen.mid(0, 1);
    readControls();
    appendFiles(m_form, chosen);
    showForm();
    m_files->setFocus();
}

void CDialogAddImages::removeFiles()
{
    readControls();
    removeSelectedFiles(m_form);
    showForm();
}

void CDialogAddImages::moveFile(int step)
{
    readControls();
    moveSelectedFile(m_form, step);
    showForm();
    m_files->setFocus();
}

void CDialogAddImages::togglePreview()
{
    readControls();
    if (isPreviewing()) {
        m_timer.stop();
        m_frames.clear(); // a stopped preview keeps no pictures
    } else {
        // The files may have changed since the last preview.
        m_frames.clear();
        loadPreviewMovie();
        m_timer.start(previewPeriodMs(m_form.speed));
    }
    m_previewButton->setText(caption(isPreviewing() ? "Stop" : "Preview"));
    enableForPreview();
}

void CDialogAddImages::enableForPreview()
{
    const bool idle = !isPreviewing();
    for (QWidget* each : std::initializer_list<QWidget*>{m_ok, m_cancel, m_remove, m_speed})
        each->setEnabled(idle);
    m_add->setEnabled(idle && addFilesEnabled(m_form));
}

void CDialogAddImages::previewTick()
{
    if (m_form.paths.isEmpty())
        return;
    switch (m_form.kind) {
    case kBackgroundPack:
        showLoadedPicture(
            m_frames.frame(m_form.paths[nextPackRow(m_packCounter, int(m_form.paths.size()))]));
        break;
    case kBackgroundMultiFrame: {
        const QString& path = m_form.paths.first();
        if (const auto frame = nextMultiFrame(m_frameCounter, m_frames.frameCount(path)))
            showPicture(m_frames.frame(path, *frame));
        break;
    }
    default:
        if (const QImage frame = m_movie.nextFrame(); !frame.isNull())
            showPicture(frame);
        break;
    }
}

// A movie plays from its first frame each time the preview starts, with the player the dialog
// was given; without one its preview draws nothing.
void CDialogAddImages::loadPreviewMovie()
{
    m_movie.unload();
    if (m_form.kind == kBackgroundSwf && m_form.swfOffered && !m_form.paths.isEmpty())
        m_movie.load(m_form.paths.first(), m_preview->size());
}

void CDialogAddImages::showRowPicture(int row)
{
    if (row < 0 || row >= m_form.paths.size())
        return;
    showLoadedPicture(readPictureFrame(m_form.paths[row]));
}

// A picture that does not load leaves the preview as it was.
void CDialogAddImages::showLoadedPicture(const QImage& picture)
{
    if (!picture.isNull())
        showPicture(picture);
}

void CDialogAddImages::showPicture(const QImage& picture)
{
    m_preview->setPixmap(QPixmap::fromImage(stretchedPreview(picture, m_preview->size())));
}

void CDialogAddImages::accept()
{
    m_timer.stop();
    readControls();
    const TypeFormAcceptance acceptance = acceptTypeForm(m_form);
    if (!acceptance.closes) {
        QMessageBox::warning(this, windowTitle(), acceptance.refusal);
        return;
    }
    m_result = acceptance.result;
    QDialog::accept();
}

void CDialogAddImages::reject()
{
    m_timer.stop();
    QDialog::reject();
}
