/*
 * Makes the run's player the only profile, its name converted to the code page with '?' for what
 * the page lacks, opens its groups, leaves the current state, starts a new game on the run's level
 * at the run's speed and enters the introduction.
 */
#include "game/runs/RunStart.h"

#include "game/runs/RunHeader.h"
#include "game/Unit_pr.h"
#include "platform/Cp1251.h"

void StartRunGame(TForm1& form, const TRunHeader& run) {
    TConfigValues& config = form.Config;
    config.Players.fill(TGamePlayer{});
    config.Players[0] = TGamePlayer{platform::Utf8ToCp1251(run.Player, '?'), run.Start.Groups};
    config.PlayerCount = 1;
    config.PlayerIndex = 0;
    config.PlayerName = config.Players[0].Name;
    form.MaxLevel = run.Start.Groups;
    form.LeaveState(form.GameState);
    form.World.ChooseLevel(run.Start.Level);
    form.StartNewGame();
    form.World.SpeedPercent = run.Start.Speed;  // the run's, never the watching player's
    form.EnterState(gsLevelIntro);
}
