#include "frame/boot_screen.h"

#include "engine/log.h"
#include "frame/images.h"
#include "frame/master.h"
#include "frame/util/device.h"
#include "wire/columns.h"

namespace dashlings {
namespace {

constexpr int kLogoFrames = 60;
constexpr const char* kLogo =
    wWidth < wHeight ? "extension/logo/logo_vertical.png" : "extension/logo/logo_parallel.png";

// Of the middle of the remote control's bottom edge.
constexpr Vec2 kRemoteStart = screenPoint(0.72f, 1.5f);
constexpr float kRemoteRaisedY = 1.05f * wHeight;
constexpr float kRemotePressedY = 1.10f * wHeight;

/// Takes what the files lost from the player's own row, and only that, and keeps it.
void restoreLost(SaveData& saves, const PlayerRow& row, const std::set<std::string>& lost) {
    if (lost.contains("name") && !row.name.empty()) {
        saves.player.name = row.name;
        saves.save(Section::Player);
    }
    DataSection& data = saves.data;
    const std::pair<const char*, std::pair<int*, int>> fields[]{
        {"money", {&data.money, row.point}},
        {"rate", {&data.rate, row.rate}},
        {"allscore", {&data.allscore, row.allscore}},
        {"monthscore", {&data.monthscore, row.monthscore}},
        {"dayscore", {&data.dayscore, row.dayscore}},
        {"matchNumPL", {&data.matchNumPL, row.matchpl}},
        {"matchNumCP", {&data.matchNumCP, row.matchcp}},
    };
    bool restored = false;
    for (const auto& [key, field] : fields) {
        if (!lost.contains(key)) continue;
        *field.first = field.second;
        restored = true;
    }
    if (restored) saves.save(Section::Data);
}

Language languageOf(const Device& device) {
    const bool japanese = device.language == "ja" || device.language == "日本語" || isSimulator(device);
    return japanese ? Language::Japanese : Language::Other;
}

}  // namespace

void BootScreen::init(const ScreenArgument&) {
    wait_ = kLogoFrames;
    introStarted_ = false;
    gm.data = {.lang = languageOf(gm.platform.device())};
    gm.restarted();

    measureTimelag();
    prepareSaveData();
    gm.db.writePresence(gm.save_data.player.id, Presence::Menus);
    gm.purchases.acceptUnclaimed();

    logoGroup_ = group.newGroup();
    logoGroup_.newImage(kLogo).setAnchor(anchor::kTopLeft);
}

void BootScreen::touch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Ended) startIntro();
}

void BootScreen::play() {
    if (wait_ < 0) startIntro();
    --wait_;
}

void BootScreen::measureTimelag() {
    // The replies may come after this screen has gone, so they hold the master, which outlives it, and not the screen.
    gm.db.getDBtime(gm.owner.bind([&gm = gm](std::optional<EpochSeconds> serverTime) {
        if (!serverTime) return logInfo("error");
        gm.data.timelag = *serverTime - gm.platform.clock().deviceTime();
    }));
}

void BootScreen::prepareSaveData() {
    const SaveData::Start start = gm.save_data.prepare();
    const PlayerId id = gm.save_data.player.id;
    if (start.lostBestTimes) {
        gm.db.saveDB(Table::RecordTime, byId(id), {{columns::kCreated, gm.data.serverTime(gm.platform.clock())}});
    }
    if (id > 0) refreshFromServerRow(start.lostFromServerRow);
    gm.bgm.system = gm.save_data.option.bgm_flg;
    gm.se.system = gm.save_data.option.se_flg;
}

/// The rating, as others may have changed it: a racer who leaves a race is rated by its room master. And whatever a
/// damaged file lost, as long as the id that finds the row survived.
void BootScreen::refreshFromServerRow(std::set<std::string> lost) {
    gm.db.loadPlayer(gm.save_data.player.id, gm.owner.bind([&gm = gm, lost = std::move(lost)](const RowsReply& reply) {
        if (reply.failed()) return logInfo("Network error!");
        if (reply.rows.empty()) return;
        if (const auto rate = reply.rows.front().rating(columns::kRate)) gm.save_data.data.rate = *rate;
        if (const auto row = PlayerRow::from(reply.rows.front()); row && !lost.empty()) {
            restoreLost(gm.save_data, *row, lost);
        }
    }));
}

void BootScreen::startIntro() {
    if (std::exchange(introStarted_, true)) return;

    visit.transition(logoGroup_, {.time = 500ms, .alpha = 0});
    const DisplayObject bezel = newArtwork(group, "image/ui/waku.png", {wCenterX, wCenterY}).setAlpha(0);
    visit.transition(bezel, {.time = 300ms, .alpha = 1});

    const DisplayObject remote = newArtwork(group, "image/ui/remcon.png", kRemoteStart);
    remote.setAnchor(anchor::kBottom).setRotation(-90);
    visit.transition(remote,
                     {.delay = 300ms, .time = 700ms, .easing = Easing::InOutQuad, .y = kRemoteRaisedY, .rotation = 0});
    visit.transition(remote, {.delay = 1200ms, .time = 5ms, .y = kRemotePressedY}, [=, this] { pressRemote(remote); });
}

void BootScreen::pressRemote(const DisplayObject& remote) {
    gm.se.play("sound/tvclick.wav");
    visit.transition(remote, {.delay = 150ms, .time = 5ms, .y = kRemoteRaisedY},
                     [this] { visit.after(100ms, [this] { switchOn(); }); });
}

void BootScreen::switchOn() {
    gm.se.play("sound/tvon.wav");
    gm.setView(ScreenId::Top);
}

}  // namespace dashlings
