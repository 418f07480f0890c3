/*
 * Writes progress to the mission HUD's label, and does nothing while there is no HUD or no label.
 */
#include "objectives/ObjectiveLabels.h"

#include "missions/MissionsUI.h"

// The prefix brings its own trailing space: "Barriers ", 2 and 5 give "Barriers 2/5".
void ObjectiveLabels::showProgress(const std::string& prefix, int done, std::size_t total) {
    MissionsUI* ui = MissionsUI::instance.get();
    if (!ui) return;
    if (engine::Text* label = ui->checkpointText.get())
        label->text = prefix + std::to_string(done) + "/" + std::to_string(total);
}
