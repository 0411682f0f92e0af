#include "game/runs/RunStart.h"

#include "game/runs/RunHeader.h"
#include "game/Unit_pr.h"
#include "platform/Cp1251.h"

void StartRunGame(TForm1& form, const TRunHeader& run) {
    form.Players.fill(TGamePlayer{});
    form.Players[0] = TGamePlayer{platform::Utf8ToCp1251(run.Player, '?'), run.Start.Groups};
    form.PlayerCount = 1;
    form.PlayerIndex = 0;
    form.PlayerName = form.Players[0].Name;
    form.MaxLevel = run.Start.Groups;
    form.LeaveState(form.GameState);
    form.Level = run.Start.Level;
    form.StartNewGame();
    form.EnterState(gsLevelIntro);
}
