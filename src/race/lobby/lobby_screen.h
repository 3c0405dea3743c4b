#pragma once

#include <string_view>

#include "frame/kit.h"
#include "frame/number_draw.h"
#include "frame/sound_switch.h"
#include "race/racer_record.h"

namespace dashlings::race {

enum class Direction { Prev = -1, Next = 1 };

/// What the player sees while the room fills: its four places, and the choice of a start item and, for the room master,
/// of the stage.
class LobbyScreen {
public:
    static constexpr std::string_view kMapPrevId = "bt_map_prev";
    static constexpr std::string_view kMapNextId = "bt_map_next";
    static constexpr std::string_view kStartItemPrevId = "bt_sitem_prev";
    static constexpr std::string_view kStartItemNextId = "bt_sitem_next";

    /// `save` holds the stages to choose from and what the player has. It is written only by the sound switch, which
    /// saves the setting when it goes; `bgm` is for that switch.
    LobbyScreen(const Kit& kit, const Group& parent, SaveData& save, MusicPlayer& bgm);
    ~LobbyScreen();

    /// The loading notice gives way to the waiting one, and the selectors begin to answer.
    void enterRoom(bool isRoomMaster);
    /// Redraws the places if they have changed.
    void show(const Lineup& lineup);

    /// The stage now chosen; 0 for one at random.
    int mapChange(Direction direction);
    /// The start item now chosen: the one shown, if the player can afford it, or none. It is paid for at the result.
    Item sitemChange(Direction direction, CharaKind kind);
    void switchSound() { soundSwitch_->toggle(); }

private:
    struct Selector {
        Group picture;
        Button prev;
        Button next;
    };

    void matchInitDraw(SaveData& save, MusicPlayer& bgm);
    void drawBar(SaveData& save, MusicPlayer& bgm);
    void drawLoading();
    Button newArrow(std::string_view id, const std::string& picture, Size pixels, Vec2 position);
    void drawStage();
    void drawStartItem(CharaKind kind);
    void blink(const DisplayObject& notice, Millis wait);
    void matchPlayerDraw();
    void matchPlayerInfoDraw(int slot, const RacerRecord& record);

    const Kit kit_;
    const SaveData& save_;
    Group root_;
    Group lobbyGroup_;
    Group slotGroup_;
    Group loadingGroup_;
    std::optional<SoundSwitch> soundSwitch_;
    Selector mapSelector_;
    Selector startItemSelector_;

    std::vector<int> mapList_;
    int map_ = 0;              ///< An index into mapList_.
    Item sitem_ = Item::None;  ///< The one shown.
    Item chosen_ = Item::None;
    Lineup lineup_;
    int lobbyCount_ = 0;  ///< The places that the last redraw filled.
    Owner blinking_;
};

}  // namespace dashlings::race
