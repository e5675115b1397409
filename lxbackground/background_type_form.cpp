#include "lxbackground/background_type_form.h"

#include <algorithm>

namespace {

bool isKind(int kind)
{
    return kind == kBackgroundPack || kind == kBackgroundMultiFrame || kind == kBackgroundSwf;
}

bool isSpeed(int speed)
{
    return speed >= kMinimumBackgroundSpeed && speed <= kMaximumBackgroundSpeed;
}

BackgroundTypeResult prefilledResult(const BackgroundTypePrefill& prefill)
{
    BackgroundTypeResult result;
    if (isKind(prefill.kind))
        result.kind = prefill.kind;
    result.name = prefill.name;
    if (isSpeed(prefill.speed))
        result.speed = prefill.speed;
    return result;
}

} // namespace

BackgroundTypeForm openTypeForm(const BackgroundTypePrefill& prefill, bool swfOffered,
                                const QString& untitled)
{
    BackgroundTypeForm form;
    form.prefilled = prefilledResult(prefill);
    form.swfOffered = swfOffered;
    const int kind = form.prefilled.kind;
    form.kind = offeredKinds(form).contains(kind) ? kind : kBackgroundPack;
    form.name = prefill.name.isEmpty() ? untitled : prefill.name;
    form.speed = form.prefilled.speed;
    for (const QString& path : prefill.paths) {
        if (!path.isEmpty())
            form.paths.append(path);
    }
    return form;
}

QList<int> offeredKinds(const BackgroundTypeForm& form)
{
    QList<int> kinds{kBackgroundPack, kBackgroundMultiFrame};
    if (form.swfOffered)
        kinds.append(kBackgroundSwf);
    return kinds;
}

QString rowNumberText(int row)
{
    return QStringLiteral("%1").arg(row, 2);
}

bool addFilesEnabled(const BackgroundTypeForm& form)
{
    return form.paths.isEmpty() || form.kind == kBackgroundPack;
}

void appendFiles(BackgroundTypeForm& form, const QStringList& files)
{
    form.selection.clear();
    for (const QString& file : files) {
        form.selection.append(int(form.paths.size()));
        form.paths.append(file);
    }
}

void removeSelectedFiles(BackgroundTypeForm& form)
{
    // Each deletion moves the rows below it up by one.
    int lastDeleted = -1;
    int deleted = 0;
    for (int row : form.selection) {
        lastDeleted = row - deleted;
        form.paths.removeAt(lastDeleted);
        ++deleted;
    }
    form.selection.clear();
    if (lastDeleted >= 0 && !form.paths.isEmpty())
        form.selection.append(std::min(lastDeleted, int(form.paths.size()) - 1));
}

void moveSelectedFile(BackgroundTypeForm& form, int step)
{
    if (form.selection.isEmpty())
        return;
    const int row = form.selection.first();
    const int other = row + step;
    if (other < 0 || other >= form.paths.size())
        return;
    form.paths.swapItemsAt(row, other);
    form.selection = {other};
}

void changeKind(BackgroundTypeForm& form, int kind)
{
    form.kind = form.paths.size() > 1 ? kBackgroundPack : kind;
}

int previewPeriodMs(int speed)
{
    return std::max(1, speed / 2);
}

int nextPackRow(int& counter, int rows)
{
    const int row = counter % rows;
    counter = row + 1;
    return row;
}

std::optional<int> nextMultiFrame(int& counter, int frames)
{
    if (frames <= 1)
        return std::nullopt;
    const int frame = counter % frames;
    counter = frame + 1;
    return frame;
}

TypeFormAcceptance acceptTypeForm(const BackgroundTypeForm& form)
{
    TypeFormAcceptance acceptance;
    if (form.paths.isEmpty()) {
        acceptance.closes = true;
        acceptance.result = form.prefilled;
        return acceptance;
    }
    if (form.name.isEmpty()) {
        acceptance.refusal = QStringLiteral("Type Name can't be empty!");
        return acceptance;
    }
    acceptance.closes = true;
    acceptance.result = BackgroundTypeResult{form.kind, form.name, form.speed, form.paths};
    return acceptance;
}
