/*
 * Builds the log lines of the prop report: what the prop ahead is, the note that the report
 * stopped naming models, and the notes for a model with no seat surface or no seat point. Each
 * head goes through snprintf into a small buffer before strings are appended.
 */
#include "seating/PropReport.h"

#include <cstdio>

#include "seating/ToldInLog.h"

namespace sedrin {

std::string propReportLine(const PropReport& report) {
    char head[64];
    // %08X pads the hash to eight hex digits, so 0x1A prints as 0x0000001A.
    std::snprintf(head, sizeof head, "prop ahead is %s: model 0x%08X",
                  report.seat ? "a seat" : "not a seat", static_cast<unsigned>(report.model));
    std::string message = head;
    // A prop that is no seat ends at its model; name, placement and surface follow only for seats.
    if (!report.seat) return message;
    if (report.name) message += std::string(" ") + report.name;
    message += ' ' + describePlacement(report.placement, report.places);
    char figure[32];
    std::snprintf(figure, sizeof figure, " surface %.2f",
                  static_cast<double>(report.surface.value_or(0.0f)));
    // The figure is formatted from 0 even without a surface, but used only when one was found.
    message += report.surface ? figure : " surface none";
    return message;
}

std::string reportFullLine() {
    return "prop report: " + std::to_string(reportedModelLimit) +
           " models named, no more until the game restarts";
}

std::string noSurfaceLine(Hash model, const char* name) {
    char head[64];
    std::snprintf(head, sizeof head, "no seat surface found on model 0x%08X",
                  static_cast<unsigned>(model));
    std::string message = head;
    if (name) message += std::string(" ") + name;
    char used[32];
    std::snprintf(used, sizeof used, ", height %.2f used",
                  static_cast<double>(SeatPlacement{}.height));
    return message + used;
}

std::string noPointLine(Hash model, const char* name, const ScenarioName& scenario) {
    char head[16];
    std::snprintf(head, sizeof head, "0x%08X", static_cast<unsigned>(model));
    std::string message = std::string("the game made no seat point for model ") + head;
    if (name) message += std::string(" ") + name;
    message += " with scenario " + std::string(scenario.view());
    return message;
}

}  // namespace sedrin
