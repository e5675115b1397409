#pragma once

// The table entries of a clock-type plug-in around its one editor dialog: created once and shown
// again on every later call, bound to the records the program hands it, stored and destroyed on
// the program's word. The dialog gets the border plug-in the frame keeps, since the program may
// hand that over before the editor exists.
//
//   using Entries = clock_common::ClockEditorEntries<DigitalClockPage, TimerItemParams, Frame,
//   &makeDialog>;
//   ... Frame::table({&Entries::CreateEditor, &Entries::LoadItem, ...});
//
// `Dialog` offers LoadItem(Params*, RegionDisplayInfo*, RegionContext*), StoreItem() and
// SetBorderPlugin(BorderPluginFunctions*, QWidget*); `MakeDialog` builds it under `parent`,
// telling `notify` of its changes.

#include "lxedit/fonts/private_fonts.h"
#include "plugins/common/guarded_entry.h"

#include <QPointer>
#include <QWidget>

struct BorderPluginFunctions;
struct PluginMessage;
struct RegionContext;
struct RegionDisplayInfo;

namespace clock_common {

// `ShowsEditor`: entry 0 shows the dialog; the calendar's stays hidden until the program shows
// it. `CreationFailed`, when given, tells the user that entry 0 could not make the dialog.
template<class Dialog, class Params, class Frame, Dialog* (*MakeDialog)(QWidget*, QWidget*),
         bool ShowsEditor = true, void (*CreationFailed)(QWidget* parent) = nullptr>
struct ClockEditorEntries
{
    // The library's one dialog; null once the program (or its parent) has destroyed it.
    static QPointer<Dialog>& editor()
    {
        static QPointer<Dialog> dialog;
        return dialog;
    }

    static QWidget* CreateEditor(QWidget* parent, QWidget* notify)
    {
        QWidget* made = guardedEntry<QWidget*>(nullptr, [=]() -> QWidget* {
            if (editor() == nullptr) {
                // The program's own LED fonts are offered beside the installed faces, so that a
                // clock stored in one of them keeps its face when the editor shows it.
                LoadPrivateFonts(QStringLiteral("LX_Font"));
                editor() = MakeDialog(parent, notify);
            }
            Dialog* dialog = editor();
            if (dialog == nullptr)
                return nullptr;
            dialog->SetBorderPlugin(Frame::state().border, Frame::state().borderEditor);
            if (!showsWithParent(dialog))
                dialog->setVisible(ShowsEditor);
            return dialog;
        });
        if constexpr (CreationFailed != nullptr) {
            if (made == nullptr)
                CreationFailed(parent);
        }
        return made;
    }

    // A dialog to show that is neither hidden nor visible lies under a parent not shown yet (the
    // program makes every editor while its main window is built) and shows with it anyway:
    // showing it now would only lay it out, measuring every text of it, before anyone can see it.
    static bool showsWithParent(const QWidget* dialog)
    {
        return ShowsEditor && !dialog->isHidden() && !dialog->isVisible();
    }

    static void LoadItem(void* params, RegionDisplayInfo* display, RegionContext* context, int)
    {
        if (editor() != nullptr)
            editor()->LoadItem(static_cast<Params*>(params), display, context);
    }

    static int DestroyEditor()
    {
        delete editor().data();
        return -1;
    }

    static int StoreItem() { return editor() != nullptr ? editor()->StoreItem() : 0; }

    // The page gets its keys as any widget does: no message of the program's goes to it first.
    static int PreTranslateMessage(PluginMessage*) { return 0; }

    static void SetBorderPlugin(BorderPluginFunctions* border, QWidget* borderEditor)
    {
        Frame::SetBorderPlugin(border, borderEditor);
        if (editor() != nullptr)
            editor()->SetBorderPlugin(border, borderEditor);
    }
};

} // namespace clock_common
