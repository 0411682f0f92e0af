/*
 * Formats the bot's per-level results as a Markdown table: a fixed header and alignment row, then
 * one row per TLevelResult. The level measures go into one formatted piece, and the treasure order
 * is written as coordinate pairs.
 */
#include "tools/autoplay/ResultTable.h"

#include <cstdio>

std::string TreasureOrderText(const std::vector<std::pair<int, int>>& order) {
    std::string text;
    // Pairs are joined by single spaces, and an empty order gives an empty string.
    for (const auto& [col, row] : order) {
        if (!text.empty()) text += ' ';
        text += "(" + std::to_string(col) + "," + std::to_string(row) + ")";
    }
    return text;
}

namespace {

std::string Measures(const TLevelResult& r) {
    char text[160];
    // snprintf writes at most 160 bytes, truncating rather than overflowing. The fields are five
    // measures, then the index.
    std::snprintf(text, sizeof text, "%d | %.1f | %.2f | %.2f | %.2f | %.1f", r.Measures.FishCount,
                  r.Measures.FastestFish, r.Measures.FishLoad, r.Measures.TreasureNearFish, r.Measures.Cramped,
                  r.Index);
    return text;
}

}  // namespace

std::string ResultTable(const std::vector<TLevelResult>& results) {
    std::string text =
        "| Level | Completed | Ticks | Route ticks | Bites | Lives lost | Closest (px) | Fish | Fastest | Fish load | "
        "Near fish | Cramped | Index | Treasure | Order taken |\n"
        "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const TLevelResult& r : results) {
        char closest[32];
        // A negative closest approach prints as "-". PlannedTicks is handled the same way below.
        if (r.ClosestApproach < 0) std::snprintf(closest, sizeof closest, "-");
        else std::snprintf(closest, sizeof closest, "%.1f", r.ClosestApproach);
        // Failed levels show "no: " followed by the failure text. The treasure column shows taken
        // over total, for example "3/5".
        text += "| " + std::to_string(r.Level) + " | " + (r.Completed ? "yes" : "no: " + r.Failure) + " | " +
                std::to_string(r.Ticks) + " | " +
                (r.PlannedTicks < 0 ? std::string("-") : std::to_string(r.PlannedTicks)) + " | " +
                std::to_string(r.Bites) + " | " + std::to_string(r.LivesLost) + " | " + closest + " | " + Measures(r) +
                " | " + std::to_string(r.TreasureOrder.size()) + "/" + std::to_string(r.TreasureTotal) + " | " +
                TreasureOrderText(r.TreasureOrder) + " |\n";
    }
    return text;
}
