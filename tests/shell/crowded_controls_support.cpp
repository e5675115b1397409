#include "tests/shell/crowded_controls_support.h"

#include <QLayout>
#include <QWidget>

namespace testsupport {

namespace {

QString controlName(const QWidget& widget)
{
    return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(widget.metaObject()->className()),
                                         widget.objectName());
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

bool layoutHolds(const QLayout& layout, const QWidget& widget)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == &widget)
            return true;
        if (item->layout() && layoutHolds(*item->layout(), widget))
            return true;
    }
    return false;
}

bool placedByLayout(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    return parent && parent->layout() && layoutHolds(*parent->layout(), widget);
}

QList<const QWidget*> shownChildren(const QWidget& parent, const QWidget& root)
{
    QList<const QWidget*> children;
    for (const QObject* child : parent.children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && !widget->isWindow() && widget->isVisibleTo(&root))
            children.append(widget);
    }
    return children;
}

} // namespace

QStringList crowdedControls(const QWidget& root)
{
    QList<const QWidget*> widgets{&root};
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        if (child->isVisibleTo(&root))
            widgets.append(child);
    }
    QStringList faults;
    for (const QWidget* widget : widgets) {
        const QSize minimum = widget->minimumSizeHint();
        const bool squeezed =
            widget->width() < minimum.width() || widget->height() < minimum.height();
        if (placedByLayout(*widget) && minimum.isValid() && squeezed)
            faults << QStringLiteral("%1 is %2, its minimum %3")
                          .arg(controlName(*widget), sizeText(widget->size()), sizeText(minimum));
        const QList<const QWidget*> children = shownChildren(*widget, root);
        for (qsizetype i = 0; i < children.size(); ++i) {
            if (!widget->rect().contains(children[i]->geometry()))
                faults << QStringLiteral("%1 sticks out of %2")
                              .arg(controlName(*children[i]), controlName(*widget));
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                if (children[i]->geometry().intersects(children[j]->geometry()))
                    faults << QStringLiteral("%1 lies over %2")
                                  .arg(controlName(*children[i]), controlName(*children[j]));
            }
        }
    }
    return faults;
}

} // namespace testsupport
