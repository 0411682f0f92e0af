/*
 * Plays one game level by level, treating a level that returns while the session still reports
 * play as the game's failure, with that level's reason. Between levels it ticks the session until
 * play resumes or the game ends, then takes the score and the session's run.
 */
#include "tools/autoplay/WholeGame.h"

#include "game/world/World.h"
#include "tools/autoplay/PlaySession.h"

TWholeGame PlayWholeGame(PlaySession& session, int firstLevel) {
    TWholeGame game;
    if (!session.StartGame(firstLevel)) {
        game.Failure = session.Error();
        return game;
    }
    const TWorld& world = session.World();
    while (session.Playing()) {
        game.Levels.push_back(PlayStartedLevel(session, world.Level));
        if (session.Playing()) {
            game.Failure = "level " + std::to_string(world.Level) + ": " + game.Levels.back().Failure;
            return game;
        }
        if (!session.TickUntilPlayOrEnd()) {
            game.Failure = session.Error();
            return game;
        }
    }
    game.Score = world.Score;
    game.Run = session.FinishedRun();
    // A game that ends without a run still counts as failed.
    if (game.Run.empty()) game.Failure = "the game kept no run";
    return game;
}
