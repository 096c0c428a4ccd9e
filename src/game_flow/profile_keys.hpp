#pragma once

#include <string_view>

namespace updraft::keys {

// Every key of the saved profile. Integers default to 0, the float to 0.0; the time stamps
// are local tick counts written as decimal text and mean "never" when absent.
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Gems = "Gems";
inline constexpr std::string_view HighScore = "HighScore";
inline constexpr std::string_view ScoreMultiplier = "ScoreMultiplier";
inline constexpr std::string_view CurrentXp = "CurrentXp";  // float
inline constexpr std::string_view Died = "Died";
inline constexpr std::string_view FirstTimeLaunch = "FirstTimeLaunch";
inline constexpr std::string_view FirstTimeLaunch2 = "FirstTimeLaunch2";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view SelectedPlayer = "SelectedPlayer";
inline constexpr std::string_view OwnCharacterUnicorn = "OwnCharacterUnicorn";
inline constexpr std::string_view OwnCharacterBird = "OwnCharacterBird";
inline constexpr std::string_view OwnCharacterOwl = "OwnCharacterOwl";
// The ownership key of each character by index; the tiger (0) needs none.
inline constexpr std::string_view OwnCharacter[4] = {{}, OwnCharacterUnicorn, OwnCharacterBird, OwnCharacterOwl};
inline constexpr std::string_view Glasses[4] = {"Glasses1", "Glasses2", "Glasses3", "Glasses4"};
inline constexpr std::string_view Hats[3] = {"Hat1", "Hat2", "Hat3"};
inline constexpr std::string_view Shields = "Shields";
inline constexpr std::string_view Lifes = "Lifes";
inline constexpr std::string_view HeadStarts = "HeadStarts";
inline constexpr std::string_view Boost = "Boost";
inline constexpr std::string_view CoinsBomb = "CoinsBomb";
inline constexpr std::string_view Magnet = "Magnet";
inline constexpr std::string_view SpawnPercent = "SpawnPercent";
inline constexpr std::string_view SSS = "SSS";
inline constexpr std::string_view GamesBeforeLastSSS = "GamesBeforeLastSSS";
inline constexpr std::string_view RewardedAdsSeen = "RewardedAdsSeen";
inline constexpr std::string_view ImageAdsSeen = "ImageAdsSeen";
inline constexpr std::string_view WatchedAdAfterWheel = "WatchedAdAfterWheel";
inline constexpr std::string_view Wheel = "Wheel";
inline constexpr std::string_view LastWheel = "LastWheel";    // string
inline constexpr std::string_view LastAdGem = "LastAdGem";    // string
inline constexpr std::string_view LastToyPlay = "LastToyPlay";  // string: the toy machine's free play
inline constexpr std::string_view LastAdTime = "LastAdTime";  // string
inline constexpr std::string_view PrizeType[4] = {"type0", "type1", "type2", "type3"};
inline constexpr std::string_view PrizeObject[4] = {"objectInType0", "objectInType1", "objectInType2",
                                                    "objectInType3"};

}  // namespace updraft::keys
