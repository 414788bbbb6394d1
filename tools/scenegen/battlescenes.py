#!/usr/bin/env python3
"""Makes the battle screen's sample scene files (docs/scene-format.md).

    battlescenes.py ASSETS            writes assets/Common/ccbResources
    battlescenes.py --check ASSETS    exits 1 when a committed file differs

The layout is in design points of the 320 x 568 screen, origin at the lower
left. The names of members, tags, classes and timelines are the ones the
battle code binds and plays; the places and pictures are ours.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sheetgen"))
import sheetgen  # noqa: E402
from scenefile import document, embedded, node, scene_files  # noqa: E402

NUMBER_FONT = "futura_md_bt_bold.fnt"

# The 3 x 3 board: column x left to right, row y top to bottom.
CELL_X = (100, 160, 220)
CELL_Y = (335, 255, 175)
# The six devil-card icons along the bottom, one per team slot.
ICON_Y = 105


def sprite(frame, position, **more):
    return node("Sprite", dict({"spriteFrame": frame, "position": list(position)}, **more.pop("props", {})), **more)


def number_label(text, position, member=None, **props):
    return node("LabelBMFont", dict({"fntFile": NUMBER_FONT, "string": text, "position": list(position)}, **props),
                member=member)


def button(frame, position, member, callback=None):
    return node("MenuItemImage", {"normalFrame": frame, "selectedFrame": frame, "position": list(position)},
                member=member, callback=callback)


def track(node_id, prop, keys):
    return {"node": node_id, "property": prop, "keyframes": [{"time": t, "value": v} for t, v in keys]}


# ---- the battle layer

def top_layer():
    scenery = node("Layer", member="topBgLayer", children=[
        sprite("battle_vsBg.png", (160, 474), member="topBg1"),
        sprite("battle_vsBg.png", (160, 440), member="topBg2"),
        sprite("battle_vsBg.png", (480, 440), member="topBg3"),
    ])
    road = node("Layer", member="topRoadLayer", children=[
        sprite("battle_vsBg.png", (160 + 320 * tag, 400), props={"tag": tag}) for tag in range(3)])
    foreground = node("Layer", member="topFgLayer", children=[
        sprite("battle_vsBg.png", (220 + 440 * tag, 382), props={"tag": tag}) for tag in range(3)])
    hero = node("Node", member="playerAvatarSpriteNode", children=[
        node("PlayerAvatarSprite", {"position": [60, 300]}, member="playerAvatarSprite")])
    devil = node("Node", member="devilAvatarSpriteNode", children=[
        embedded("DevilAvatarSprite.ccbi", {"position": [190, 320]}, member="devilAvatarSprite")])
    menu = node("Menu", {"position": [0, 0]}, children=[
        button("battle_pauseButton.png", (300, 495), "pauseButton", "loadPauseLayer"),
        button("battle_autoSendButton.png", (290, 150), "autoSendCardButton", "autoSendCard"),
        button("battle_heroSkillButton.png", (30, 150), "heroCardSkillButton", "loadUseHeroSkillLayer"),
        button("battle_statBackButton.png", (30, 495), "playerStatButtonBack"),
    ])
    top_menu = node("Layer", member="topMenuLayer", children=[
        menu,
        number_label("0", (40, 520), member="playerGoldLabel"),
        number_label("0", (40, 505), member="playerRewardLabel"),
        number_label("Wave 1/1", (160, 528), member="devilCntLabel"),
    ])
    bars = node("Layer", member="HPBarLayer", children=[
        sprite("battle_inGameHPBarBg.png", (90, 552), member="playerHPBarBg"),
        sprite("battle_inGameHPBarGreen.png", (90, 552), member="playerHPBar"),
        sprite("battle_inGameHPBarBg.png", (230, 552), member="devilHPBarBg"),
        sprite("battle_inGameHPBarGreen.png", (230, 552), member="devilHPBar"),
        number_label("0/0", (90, 540), member="playerHPLabel"),
        number_label("0/0", (230, 540), member="devilHPLabel"),
        sprite("battle_devil_element_02.png", (300, 552), member="devilTypeBar"),
    ])
    # Four status icons of the devil's debuffs: a rounds label (tag 0) and a blink overlay (tag 1) each.
    icons = node("Node", {"position": [190, 520]}, member="stateIconNode", children=[
        sprite("battle_inGameDevilPoisonIcon.png", (22 * tag, 0), props={"tag": tag, "opacity": 0}, children=[
            node("LabelBMFont", {"fntFile": NUMBER_FONT, "string": "0", "position": [10, -8], "tag": 0, "scale": 0.5}),
            sprite("battle_inGameDevilStatBlink.png", (10, 10), props={"tag": 1, "opacity": 0}),
        ]) for tag in range(4)])
    skill_name = sprite("battle_skillNameBg.png", (160, 460), member="skillNameBg", children=[
        node("LabelTTF", {"string": "", "fontName": "Arial", "fontSize": 14, "position": [100, 15]},
             member="devilSkillNameLabel")])
    return node("Layer", member="topLayer", children=[
        scenery, road, hero, devil, foreground, top_menu, bars, icons, skill_name,
        node("Layer", member="playerTowerLayer"), node("Layer", member="devilTowerLayer"),
        number_label("0", (100, 470), member="playerDmgLabel"),
        number_label("0", (250, 470), member="devilDmgLabel"),
    ])


def bottom_layer():
    slots = node("Layer", member="cardSlotSpriteLayer", children=[
        embedded("CardSlot.ccbi", {"position": [CELL_X[x], CELL_Y[y]], "tag": y * 3 + x + 1})
        for y in range(3) for x in range(3)])
    tips = node("Node", member="tipsShineEffectNode", children=[
        sprite("battle_tipsMark.png", (CELL_X[x], CELL_Y[y]), props={"visible": False})
        for y in range(3) for x in range(3)])
    locks = node("Layer", member="cardLockLayer", children=[
        embedded("CardLockSprite.ccbi", {"position": [CELL_X[x], CELL_Y[y]], "tag": y * 3 + x, "visible": False})
        for y in range(2) for x in range(3)])
    circle = node("Node", {"position": [160, 255]}, member="magicCircleContainer", children=[
        sprite("battle_magicCircle1.png", (0, 0), member="magicCircleSprite1", props={"opacity": 30}),
        sprite("battle_magicCircle2.png", (0, 0), member="magicCircleSprite2", props={"opacity": 30}),
    ])
    glow = node("Node", {"position": [160, 255]}, member="alertShineEffectNode", children=[
        sprite("battle_alertShine.png", (0, 0), props={"tag": tag, "opacity": 0, "scale": 1 + tag * 0.3})
        for tag in range(3)])
    icons = node("Layer", member="devilIconBoardLayer", children=[
        embedded("DevilIconSprite.ccbi", {"position": [30 + 52 * tag, ICON_Y], "tag": tag}) for tag in range(6)])
    boards = node("Layer", {"position": [36, 330]}, member="comboResultBoardLayer", children=[
        embedded("ComboResultBoardSprite.ccbi", {"position": [-100, 0], "tag": tag}) for tag in range(6)])
    return node("Layer", member="botLayer", children=[
        node("Layer", member="playerHandBoardLayer", children=[sprite("battle_handBoard.png", (160, 40))]),
        node("Layer", member="middleBoardLayer"),
        circle, glow, slots, tips, locks,
        node("Layer", member="devilBoardLayer", children=[sprite("battle_devilBoard.png", (160, ICON_Y))]),
        icons, boards,
        node("Layer", member="playerResultBoardLayer"),
        number_label("Combo X 0", (270, 300), member="curComboLabel"),
        sprite("battle_combo_01.png", (270, 255), member="finalComboSprite"),
        number_label("0", (270, 262), member="finalComboLabel"),
        number_label("0%", (270, 240), member="finalComboPercentLabel"),
    ])


def battle_layer():
    root = node("InGameLayer", {"contentSize": [320, 568]}, children=[
        top_layer(),
        bottom_layer(),
        sprite("battle_vsBg.png", (160, 284), member="VSBg", props={"visible": False}),
    ])
    return document(root)


# ---- the battle's sprites and the devil intro

def card_slot():
    root = node("AnimSprite", {"spriteFrame": "battle_cardSlot.png"}, node_id="slot", children=[
        sprite("battle_cardSlotCharge.png", (28, 38), node_id="charge", props={"tag": 0, "opacity": 0})])
    charge = {"name": "Charge", "duration": 0.6, "tracks": [
        track("charge", "opacity", [(0, 0), (0.2, 255), (0.6, 0)]),
        track("slot", "scale", [(0, 1.0), (0.2, 1.08), (0.6, 1.0)])]}
    return document(root, [charge])


def discard_effect():
    # The puff of a card leaving the board: it swells and fades, then stops.
    root = node("AnimSprite", children=[
        sprite("battle_effect_discard.png", (0, 0), node_id="puff", props={"scale": 0.5})])
    puff = {"name": "Discard", "duration": 0.5, "autoPlay": True, "tracks": [
        track("puff", "scale", [(0, 0.5), (0.5, 1.5)]),
        track("puff", "opacity", [(0, 255), (0.5, 0)])]}
    return document(root, [puff])


def devil_avatar():
    root = node("DevilAvatarSprite", {"contentSize": [120, 120]}, children=[
        sprite("battle_devilShadow.png", (60, 12), member="shadowSprite"),
        node("Node", {"position": [60, 60]}, member="devilNode"),
        node("Sprite", {"image": "devilAvatar0001.png", "position": [60, 60]}, member="devilItem"),
        node("Sprite", {"image": "devilAvatar0001.png", "position": [60, 60], "visible": False}, member="devilSprite"),
        node("Sprite", {"position": [60, 60], "visible": False}, member="devilAbsorbPosSprite"),
    ])
    return document(root)


def devil_icon():
    filled = node("Node", {"position": [22, 22]}, member="devilIconNode", children=[
        sprite("battle_devilIcon_devilIconBg00.png", (0, 0), member="devilIconBg"),
        node("Sprite", {"image": "devilCard0001.png", "position": [0, 0], "scale": 0.6}, member="devilIcon"),
        sprite("battle_devilIcon_frame.png", (0, 0), member="devilIconFrame"),
        sprite("battle_devilIcon_frameCooldown.png", (0, 0), member="devilIconFrame_cooldown"),
        sprite("battle_devilIcon_devilIconAttributeIcon00.png", (15, 15), member="devilIconSuit"),
        node("Node", member="devilIconInGameDetailNode", children=[
            number_label("0", (0, -14), member="devilIconDamageLabel", visible=False, scale=0.54),
            number_label("x1.00", (0, 14), member="devilIconBuffNumLabel", visible=False, scale=0.3),
            number_label("0", (-14, -14), member="devilCDLabel", scale=0.5),
        ]),
        sprite("battle_devilIcon_jail.png", (0, 0), member="devilIconJailEffect", props={"visible": False}),
        number_label("0", (0, 0), member="devilIconJailCntLabel", visible=False),
    ])
    root = node("DevilIconSprite", {"contentSize": [44, 44]}, children=[
        sprite("battle_devilIcon_empty.png", (22, 22), member="devilIconEmptyBg", props={"visible": False}),
        filled,
    ])
    return document(root)


def card_lock():
    return document(node("CardLockSprite", {"spriteFrame": "battle_effect_inGameLock_12.png"}))


def combo_board():
    root = node("ComboResultBoardSprite", {"contentSize": [70, 28]}, children=[
        sprite("battle_inGameComboBg00.png", (35, 14), member="comboBgSprite"),
        sprite("battle_inGameComboText01.png", (35, 14), member="comboNameSprite"),
    ])
    return document(root)


def devil_show_layer():
    slots = []
    for slot in range(1, 4):
        y = 440 - 110 * (slot - 1)
        slots.append(sprite("battle_devil_skill_bg_red.png", (160, y), node_id="bg%d" % slot, member="devilBg%d" % slot,
                            props={"opacity": 0}, children=[
                                node("Sprite", {"image": "devilDetailCard0001.png", "position": [60, 50], "scale": 0.5},
                                     member="devilSprite%d" % slot),
                                node("LabelTTF", {"string": "", "fontName": "Arial", "fontSize": 16,
                                                  "position": [200, 50]}, member="devilQuoteLabel%d" % slot),
                            ]))
    root = node("DevilShowLayer", {"contentSize": [320, 568]}, children=slots)
    timelines = []
    for slot in range(1, 4):
        timelines.append({"name": "Devil%d" % slot, "duration": 0.8, "tracks": [
            track("bg%d" % slot, "opacity", [(0, 0), (0.3, 255), (0.8, 255)])]})
        closing = [track("bg%d" % shown, "opacity", [(0, 255), (0.3, 0)]) for shown in range(1, slot + 1)]
        timelines.append({"name": "Devil%dEnd" % slot, "duration": 0.3, "tracks": closing})
    return document(root, timelines)


def text_label(member, position, size):
    return node("LabelTTF", {"string": "", "fontName": "Arial", "fontSize": size, "position": list(position)},
                member=member)


def use_skill_layer():
    # Its labels bind to the overlay itself; its buttons call the battle layer that loads it.
    def owners_button(frame, position, selector):
        return node("MenuItemImage", {"normalFrame": frame, "selectedFrame": frame, "position": list(position)},
                    callback=selector, callback_target="owner")
    root = node("UseSkillLayer", {"contentSize": [320, 568]}, children=[
        sprite("battle_useSkillBg.png", (160, 330)),
        text_label("skillNameLabel", (190, 410), 18),
        text_label("skillDesLabel", (160, 330), 13),
        text_label("skillCDLabel", (270, 410), 16),
        node("Menu", {"position": [0, 0]}, children=[
            owners_button("battle_useSkillButton.png", (160, 255), "runSkillAction"),
            owners_button("battle_useSkillClose.png", (295, 430), "removeUseSkillLayer"),
        ]),
    ])
    return document(root)


def tower_devil_card():
    root = node("TowerDevilCardSprite", {"contentSize": [56, 76]}, children=[
        node("CardSprite", {"position": [28, 38]}, member="cardSprite"),
        sprite("battle_towerCardShine.png", (28, 38), member="shineEffectSprite"),
        number_label("0", (46, 66), member="cardManaLabel", scale=0.5),
    ])
    return document(root)


def player_stat_layer():
    root = node("PlayerStatLayer", {"contentSize": [320, 568]}, children=[
        node("Layer", {"position": [0, 300]}, member="devilCardSpriteLayer"),
        node("Layer", {"position": [0, 260]}, member="devilCardCDLabelLayer"),
        node("Layer", {"position": [0, 200]}, member="pokerHandDmgLabelLayer"),
        number_label("0", (160, 150), member="comboDmgLabel"),
    ])
    return document(root)


def all_files(assets):
    return scene_files(assets, {
        "InGameLayer.ccbi": battle_layer(),
        "CardSlot.ccbi": card_slot(),
        "DiscardEffect.ccbi": discard_effect(),
        "DevilAvatarSprite.ccbi": devil_avatar(),
        "DevilIconSprite.ccbi": devil_icon(),
        "CardLockSprite.ccbi": card_lock(),
        "ComboResultBoardSprite.ccbi": combo_board(),
        "DevilShowLayer.ccbi": devil_show_layer(),
        "UseSkillLayer.ccbi": use_skill_layer(),
        "TowerDevilCardSprite.ccbi": tower_devil_card(),
        "PlayerStatLayer.ccbi": player_stat_layer(),
    })


def main(argv):
    return sheetgen.generator_main(argv, __doc__, all_files, "battlescenes", "tools/scenegen/battlescenes.py assets")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
