#include "plugins/calendar/festival_list_dialog.h"

#include "calendar/festival.h"
#include "controls/user_prompts.h"
#include "plugins/calendar/festival_list.h"
#include "plugins/calendar/festival_list_ctrl.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr int kDialogWidth = 480;
constexpr int kDialogHeight = 420;

QPushButton* newButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // Enter must not press a button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

FestivalListDialog::FestivalListDialog(QWidget* parent, const LanguageTexts& texts,
                                       CalendarItemParams& item, int colourType,
                                       UserPrompts& prompts)
    : QDialog(parent)
    , m_texts(texts)
    , m_item(item)
    , m_colourType(colourType)
    , m_prompts(prompts)
{
    setWindowTitle(texts.GetText(u"FestivalList"));
    m_list = new FestivalListView(texts, colourType, this);
    // The buttons keep the captions the dialog has always had, in every language.
    m_add = newButton(QStringLiteral("添加"), this);
    m_delete = newButton(QStringLiteral("删除"), this);
    m_ok = newButton(QStringLiteral("确定"), this);
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(kDialogWidth, kDialogHeight);

    std::vector<FestivalRow> rows = FestivalRowsOf(ReadFestivalList(FestivalListPath()));
    TickItemFestivals(rows, item);
    m_list->SetRows(rows);
}

void FestivalListDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void FestivalListDialog::OnAdd()
{
    m_list->CommitName();
    std::vector<FestivalRow> rows = m_list->Rows();
    const int added = AddOwnFestival(rows);
    if (added < 0)
        return; // the list is full: the file would hold more festivals than are read back
    m_list->SetRows(rows);
    m_list->ClickRow(added);
    m_list->scrollToBottom();
}

void FestivalListDialog::OnDelete()
{
    m_list->CommitName();
    std::vector<FestivalRow> rows = m_list->Rows();
    const int next = DeleteOwnFestivals(rows, m_list->SelectedRows());
    if (rows.size() == std::size_t(m_list->topLevelItemCount()))
        return; // only built-in rows were selected
    m_list->SetRows(rows);
    m_list->ClickRow(next);
}

void FestivalListDialog::OnOK()
{
    m_list->CommitName();
    std::vector<FestivalRow> rows = m_list->Rows();
    const QString path = FestivalListPath();
    const FestivalSaveResult result = SaveFestivalList(rows, m_item, m_colourType, path);
    m_list->SetRows(rows);
    if (!result.sameDate.empty())
        m_prompts.TellAfter(this, SameDateLines(rows, result.sameDate, m_texts),
                            QString::fromUtf16(kDuplicateDatesNoteKey));
    if (result.leftOut > 0)
        m_prompts.Tell(this, QString::fromUtf16(kFestivalsLeftOutKey),
                       QString::number(result.leftOut));
    if (!result.written)
        m_prompts.Tell(this, QString::fromUtf16(kFestivalListNotSavedKey),
                       path + u'\n' + result.written.error);
    accept();
}

bool RunFestivalListDialog(QWidget* parent, const LanguageTexts& texts, CalendarItemParams& item,
                           int colourType, UserPrompts& prompts)
{
    FestivalListDialog dialog(parent, texts, item, colourType, prompts);
    return dialog.exec() == QDialog::Accepted;
}
