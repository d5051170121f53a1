#include "survey/open_survey.h"

#include "devices/output_channel.h"
#include "platform/files.h"
#include "platform/text_reader.h"
#include "survey/compile_errors.h"
#include "survey/line_source.h"
#include "survey/survey_compiler.h"
#include "ui/date_order.h"
#include "ui/dialogs.h"
#include "ui/file_prompts.h"
#include "ui/path_split.h"
#include "ui/pick_list.h"

namespace qx::survey {

SurveyState& surveyState() {
    static SurveyState state;
    return state;
}

void resetSurveyState() { surveyState() = SurveyState{}; }

SurveyHooks& surveyHooks() {
    static SurveyHooks hooks;
    return hooks;
}

void resetSurveyHooks() { surveyHooks() = SurveyHooks{}; }

bool compileSurvey(const std::string& fileName) {
    // A directory opens for reading on Linux but reads nothing.
    if (platform::directoryExists(fileName)) {
        devices::reportIoError(5, fileName);
        return false;
    }
    platform::TextReader reader;
    if (!devices::openSharedText(fileName, reader)) return false;
    // Opening another survey closes the one that was open, and what hangs on it.
    if (surveyHooks().closeSurvey)
        surveyHooks().closeSurvey();
    else
        resetSurveyState();
    ui::showNotice("Reading");
    ReaderLines lines(reader);
    DialogSink sink;
    SurveyModel model;
    CompileResult result = compileLines(lines, sink, model);
    reader.close();
    if (result.outcome == CompileOutcome::ReadError) devices::reportIoError(result.ioError, fileName);
    if (result.outcome != CompileOutcome::Compiled) return false;
    SurveyState& s = surveyState();
    s.open = true;
    s.model = std::move(model);
    s.name = fileName;
    s.baseName = ui::splitPath(fileName).baseName;
    s.queryFileName = s.baseName + ".QUE";
    // WORL puts the run in the day/month/year order; a survey without it
    // leaves the order as it is.
    if (s.model.options.worldDates) ui::setUsaDates(false);
    return true;
}

bool hasOpenSurvey() { return surveyState().open; }

bool surveyIsOpen() {
    if (hasOpenSurvey()) return true;
    ui::messageBox("Please open a survey file");
    return false;
}

std::size_t firstItem() { return 0; }
std::size_t endItem() { return surveyState().model.items.size(); }

const SurveyItem& loadItem(std::size_t item) {
    static const SurveyItem none{};
    const auto& items = surveyState().model.items;
    return item < items.size() ? items[item] : none;
}

void setItemFieldNumber(std::size_t item, int fieldNumber) {
    auto& items = surveyState().model.items;
    if (item >= items.size()) return;
    items[item].fieldNumber = fieldNumber;
    if (!items[item].isQuestion()) return;
    // A question's header lines come after the question before it, so only
    // the items between the two are looked at.
    for (std::size_t k = item; k-- > 0 && !items[k].isQuestion();)
        if (items[k].isHeader() && items[k].question == static_cast<int>(item)) items[k].fieldNumber = fieldNumber;
}

std::vector<std::string> surveyFieldNames() {
    std::vector<std::string> names;
    if (!hasOpenSurvey()) return names;
    for (const SurveyItem& item : surveyState().model.items)
        if (item.isQuestion() && item.type != TextOnly && item.type != MarkerQuestion) names.push_back(item.name);
    return names;
}

bool openSurveyFromMenu(const std::string& dataDir) {
    std::string picked;
    if (!ui::pickFile(picked, dataDir + "*.sur", "tourism.sur", "Filename", ui::PickOrType)) return false;
    return compileSurvey(ui::filePrompts().typedIn ? picked : dataDir + picked);
}

}  // namespace qx::survey
