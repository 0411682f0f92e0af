#include "tools/autoplay/WholeGame.h"

#include "game/runs/RunKeeper.h"
#include "game/Unit_pr.h"
#include "tools/autoplay/PlaySession.h"

TWholeGame PlayWholeGame(PlaySession& session, int firstLevel) {
    TWholeGame game;
    if (!session.StartGame(firstLevel)) {
        game.Failure = session.Error();
        return game;
    }
    TForm1& form = session.Form();
    while (form.GameState == gsPlaying) {
        game.Levels.push_back(PlayStartedLevel(session, form.Level));
        if (form.GameState == gsPlaying) {
            game.Failure = "level " + std::to_string(form.Level) + ": " + game.Levels.back().Failure;
            return game;
        }
        if (!session.TickUntilPlayOrEnd()) {
            game.Failure = session.Error();
            return game;
        }
    }
    game.Score = form.Score;
    game.Run = form.Runs->FinishedRun();
    if (game.Run.empty()) game.Failure = "the game kept no run";
    return game;
}
