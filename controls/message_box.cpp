#include "controls/message_box.h"

#include "model/settings/language_table.h"
#include "platform/app_folders.h"

#include <QMessageBox>
#include <QPushButton>

void showMessageBox(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, GetProductName(), text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(languageText(u"OK"));
    box.exec();
}
