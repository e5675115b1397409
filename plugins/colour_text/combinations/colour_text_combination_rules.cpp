#include "plugins/colour_text/combinations/colour_text_combination_rules.h"

#include <algorithm>

namespace colour_text {

QString NewCombinationName(const QStringList& names, const QString& untitled)
{
    QString name = untitled;
    while (names.contains(name))
        name += QStringLiteral("_1");
    return name;
}

bool IsUnchosenStep(const QString& stepName, const QString& unselected)
{
    return stepName.isEmpty() || stepName == unselected;
}

bool MayAddStep(const QStringList& stepNames, const QString& unselected)
{
    return std::none_of(stepNames.begin(), stepNames.end(),
                        [&](const QString& name) { return IsUnchosenStep(name, unselected); });
}

std::vector<CombinationStep> CommittedSteps(const QStringList& stepNames, const QString& unselected,
                                            const std::vector<MovieStyle>& styles)
{
    std::vector<CombinationStep> steps;
    for (const QString& name : stepNames) {
        if (IsUnchosenStep(name, unselected))
            continue;
        CombinationStep step;
        for (std::size_t i = 0; i < styles.size(); ++i) {
            if (styles[i].displayText == name) {
                step = {styles[i].name, int(i)};
                break;
            }
        }
        if (step.style < 0)
            step.effectName = name;
        steps.push_back(step);
    }
    return steps;
}

QString CombinationRowNumber(int number)
{
    return QString::number(number).rightJustified(2, u' ');
}

int DropDownDepth(int cellHeight, int itemCount)
{
    constexpr int kMostCells = 11;
    return cellHeight * std::min(std::max(itemCount, 0) + 1, kMostCells);
}

} // namespace colour_text
