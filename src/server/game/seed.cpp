#include "server/game/seed.h"

#include "server/game/computer_racers.h"
#include "server/game/schema.h"

namespace dashlings::server {
namespace {

constexpr std::int64_t kIosRow = 1;
constexpr std::int64_t kAndroidRow = 2;
constexpr char kNewestVersion[] = "1.2";
/// The most players allowed in online matches at once.
constexpr std::int64_t kOverNum = 1000;
/// A computer racer scores at most its rating divided by this in a day, which leaves the daily ranking to people.
constexpr std::int64_t kCpuScoreNum = 50;

struct News {
    const char* language;
    const char* title;
    const char* body;
};

// The title's window has room for six lines.
constexpr News kWelcome[] = {
    {"other", "Welcome to Dashlings!",
     "Your racer runs on its own. Finish first!<br>"
     "The mouse is your finger: click to tap.<br>"
     "Right side: jump. Tap twice to go higher.<br>"
     "Left side: attack, or use your item.<br>"
     "Stuck at a wall? Keep on jumping!<br>"
     "Win gold for levels, outfits and new racers."},
    {"ja", "ダッシュリングスへようこそ！",
     "自動で走ります。1位でゴールしよう！<br>"
     "マウスが指の代わり。クリックでタップ！<br>"
     "画面の右をタップでジャンプ（2段まで）<br>"
     "左をタップで攻撃・アイテム使用<br>"
     "高い壁はジャンプ連打で登れます！<br>"
     "Goldを集めてレベルアップや着せ替え！"},
};

void seedMasters(Database& database, std::int64_t now) {
    for (const std::int64_t id : {kIosRow, kAndroidRow}) {
        database.change(
            {"INSERT INTO masters (id, info, data1, data2, data3, data7, modified) "
             "VALUES (?, 'masterData', ?, ?, ?, ?, ?)",
             {id, kNewestVersion, kOverNum, kCpuScoreNum, kNewestVersion, now}});
    }
    for (const News& news : kWelcome) {
        database.change({"INSERT INTO masters (info, data4, data5, data6, modified) VALUES ('news', ?, ?, ?, ?)",
                         {news.language, news.title, news.body, now}});
    }
}

}  // namespace

void seedIfNew(Database& database, std::int64_t now) {
    if (database.query({"PRAGMA user_version"}).front().front() != "0") return;
    database.transaction([&] {
        database.runScript(schemaScript());
        seedMasters(database, now);
        seedComputerRacers(database, now);
        database.runScript("PRAGMA user_version = 1");
    });
}

}  // namespace dashlings::server
