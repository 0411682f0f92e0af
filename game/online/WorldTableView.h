#pragma once
#include <memory>
#include <optional>

#include "game/online/WorldTable.h"

class TBackgroundGet;

// What the high-score screen's world view shows: the last table that came
// from the server (or was kept on disk), and where the next one stands.
enum class TWorldTableStatus {
    NotSetUp,  // no server.ini: there is no table to fetch
    Fetching,
    Fresh,  // the table came from the server just now
    Unreachable,  // the server could not be reached: the table shown (if any) is the kept one
};

struct TWorldTableView {
    bool Shown = false;
    TWorldTableStatus Status = TWorldTableStatus::Fetching;
    std::optional<TWorldTable> Table;
    std::shared_ptr<TBackgroundGet> Fetch;
};
