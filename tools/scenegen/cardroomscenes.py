#!/usr/bin/env python3
"""Makes the card room's sample scene files (docs/scene-format.md): the room,
the hero board, the upgrade's and the evolution's result and the hero
level-up's result.

    cardroomscenes.py ASSETS            writes assets/Common/ccbResources
    cardroomscenes.py --check ASSETS    exits 1 when a committed file differs

Places are in design points of the 320 x 568 screen, origin at the lower
left, each part at its shown place (0, 0) unless it starts hidden. Member,
tag and selector names are the ones the card room binds; the card slots,
cells and buttons made in code are not in the file.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "sheetgen"))
sys.path.insert(0, HERE)
import sheetgen  # noqa: E402
from scenefile import document, node, scene_files  # noqa: E402
from battlescenes import track  # noqa: E402

HEITI = "adobe_fan_heiti_std.fnt"
LEVEL_FONT = "level_number_font.fnt"
SLOT_BUTTON = "player_setting_slot_button.png"

# The team slots as the room places them in equipDevilCardLayer: the leader
# at full size, the other four at 0.8, 56 * 0.8 + 15.1 points apart.
TEAM_STEP = 56 * 0.8 + 15.1
TEAM_SLOTS = [((56, 229), 1.0), ((111, 244), 0.8)] + [((round((i - 1) * TEAM_STEP + 112, 1), 244), 0.8)
                                                      for i in range(2, 5)]
# The upgrade panel's background, whose lower left corner places the target and feeders.
UPGRADE_BG_CENTRE = (160, 445)
UPGRADE_BG_SIZE = (300, 230)
SALE_X = (40, 100, 160, 220, 280)


def sprite(frame, position, member=None, **props):
    return node("Sprite", dict({"spriteFrame": frame, "position": list(position)}, **props), member=member)


def ttf(text, position, member, size=14, **props):
    return node("LabelTTF", dict({"string": text, "fontName": "Arial", "fontSize": size, "position": list(position)},
                                 **props), member=member)


def bmfont(text, position, member, font=HEITI, **props):
    return node("LabelBMFont", dict({"fntFile": font, "string": text, "position": list(position)}, **props),
                member=member)


def item(frame, position, member=None, callback=None, **props):
    return node("MenuItemImage", dict({"normalFrame": frame, "selectedFrame": frame, "position": list(position)}, **props),
                member=member, callback=callback)


def menu(items, member=None, position=(0, 0)):
    return node("Menu", {"position": list(position)}, children=items, member=member)


def layer(member, children, position=(0, 0), **props):
    return node("Layer", dict({"position": list(position)}, **props), children=children, member=member)


# ---- the stats view with the team

def stat_layer():
    team_buttons = [item(SLOT_BUTTON, at, member="devilCard%dMenuImage" % (slot + 1), callback="unequipSelectedItemAction",
                         tag=slot, scale=scale, opacity=0)
                    for slot, (at, scale) in enumerate(TEAM_SLOTS)]
    levels = [bmfont("", (at[0], at[1] - 44), "devilCardLevelLabel%d" % (slot + 1), font=LEVEL_FONT, scale=0.3)
              for slot, (at, _) in enumerate(TEAM_SLOTS)]
    return layer("playerStatLayer", [
        sprite("player_setting_stat_bg.png", (160, 148), member="playerStatBG", opacity=0),
        node("Sprite", {"spriteFrame": "player_setting_id_bg.png", "position": [160, 300]}, member="playerIdBackgroundSprite",
             children=[ttf("000 000 000", (85, 12), "label_playerId", 13)]),
        layer("equipDevilCardLayer", levels),
        menu(team_buttons),
        bmfont("", (50, 175), "playerTitleLabel", scale=0.8),
        ttf("0", (140, 175), "playerHPLabel"),
        ttf("0/0", (210, 175), "playerCostLabel"),
        ttf("0", (280, 175), "playerHPRecoverLabel"),
        ttf("0", (40, 155), "label_attack_heart", 12),
        ttf("0", (95, 155), "label_attack_diamond", 12),
        ttf("0", (150, 155), "label_attack_club", 12),
        ttf("0", (205, 155), "label_attack_spade", 12),
        ttf("0", (275, 155), "playerTotalAttackLabel"),
        ttf("", (20, 138), "playerTalentSkillNameLabel", 13, anchorPoint=[0, 0.5]),
        ttf("", (20, 128), "playerTalentSkillDesLabel", 11, anchorPoint=[0, 1]),
    ])


def stat_buttons():
    return layer("statMenuItemLayer", [
        node("Node", {"position": [90, 65]}, member="backpackButNode", children=[menu([], member="backpackMenu")]),
        node("Node", {"position": [230, 65]}, member="heroChangeButNode", children=[menu([], member="heroChangeMenu")]),
    ])


def avatar_layer():
    return layer("playerAvatarLayer", [sprite("hero_01.png", (0, 0), member="playerSprite")], position=(165, 330))


# ---- the inventory

def backpack_layer():
    modes = [menu([], member=name, position=(x, 30))
             for name, x in (("equipItemMenu", 40), ("evolveItemMenu", 100), ("upgradeItemMenu", 160),
                             ("sellItemMenu", 220))]
    return layer("backpackLayer", [
        sprite("player_setting_backpack_frame.png", (160, 35)),
        *modes,
        menu([
            item("player_setting_button_back.png", (290, 30), member="backpackBackMenuItem", callback="backToLastPage"),
            item("player_setting_button_sort.png", (270, 85), member="SortCardButton", callback="buttonPressed"),
            item("player_setting_button_extend.png", (200, 85), callback="unlockBackpackAction"),
        ]),
    ], position=(0, -120))


# The page row stands just above the top row of cells (centres at 312, 76
# points tall), so the 40-point page buttons cover no cell.
PAGE_ROW_Y = 371


def table_layer():
    return layer("itemTableLayer", [
        sprite("player_setting_table_bg.png", (160, 210), member="itemTableBg"),
        layer("itemDevilCardLayer", []),
        ttf("0 / 0", (60, PAGE_ROW_Y), "itemPageNumLabel"),
        ttf("Page:1", (160, PAGE_ROW_Y), "cardBoardPageNum"),
        menu([
            item("player_setting_button_page.png", (240, PAGE_ROW_Y), member="nextPageLeftBut", callback="setPrevPage",
                 scaleX=-1),
            item("player_setting_button_page.png", (290, PAGE_ROW_Y), member="nextPageRightBut", callback="setNextPage"),
        ]),
    ], position=(0, -380))


# ---- the upgrade and evolve panel, the sell panel

def upgrade_layer():
    cx, cy = UPGRADE_BG_CENTRE
    w, h = UPGRADE_BG_SIZE
    corner = (cx - w / 2, cy - h / 2)
    target = (corner[0] + w / 2, corner[1] + 172.5)
    feeders = [(corner[0] + x, corner[1] + 66) for x in (96, 161, 220)]
    slot_items = [item(SLOT_BUTTON, target, callback="unequipUpgradeItemAction", tag=100, opacity=0)]
    slot_items += [item(SLOT_BUTTON, at, callback="unequipUpgradeItemAction", tag=i, opacity=0)
                   for i, at in enumerate(feeders)]
    slot_items.append(item("player_setting_button_run.png", (160, 350), member="runMenuItem",
                           callback="upgradeDevilCardAction"))
    return layer("upgradeDevilCardLayer", [
        sprite("player_setting_upgrade_bg.png", UPGRADE_BG_CENTRE, member="upgradeBackground"),
        sprite("player_setting_evolution_bg.png", UPGRADE_BG_CENTRE, member="evolutionBackground", visible=False),
        menu(slot_items),
        ttf("", (160, 350), "runMenuItemLable"),
        ttf("", (60, 350), "evolutionCostLabel", 12),
        ttf("", (260, 350), "upgradeCostLabel", 12),
        ttf("0", (270, 548), "curGoldNum", 12),
    ], position=(0, 240), visible=False)


def sell_layer():
    nodes = [node("Node", {"position": [x, 490]}, member="itemSellSpriteNode%d" % (i + 1)) for i, x in enumerate(SALE_X)]
    prices = [ttf("$0", (x, 440), "itemSellPriceLabel%d" % (i + 1), 12) for i, x in enumerate(SALE_X)]
    slot_items = [item(SLOT_BUTTON, (x, 496), callback="unequipSellItemAction", tag=i, opacity=0)
                  for i, x in enumerate(SALE_X)]
    slot_items.append(item("player_setting_button_run.png", (250, 378), callback="sellItemAction"))
    return layer("itemSellLayer", [
        sprite("player_setting_sell_bg.png", (160, 460)),
        *nodes, *prices,
        ttf("0", (60, 410), "currentGold", 12),
        ttf("0", (150, 410), "sellGold", 12),
        ttf("0/0", (250, 410), "inventorySpace", 12),
        menu(slot_items),
    ], position=(0, 240))


# ---- the hero change view

def hero_change_layer():
    top = layer("heroChangeTopLayer", [
        node("Sprite", {"spriteFrame": "player_setting_hero_des_bg.png", "position": [160, 500]}, member="heroDesBg"),
        bmfont("", (160, 538), "heroCardTitleLabel", scale=0.8),
        sprite("hero_selected_mark.png", (270, 538), member="heroSelectedSprite"),
        ttf("1", (60, 510), "heroCardLevelLabel"),
        ttf("0", (130, 485), "heroCardHPLabel"),
        ttf("0", (200, 485), "heroCardATKLabel"),
        ttf("0", (270, 485), "heroCardRECLabel"),
    ], position=(0, 100))
    left = layer("heroChangeLeftLayer", [
        sprite("player_setting_hero_skill_bg.png", (80, 330)),
        bmfont("英雄技能", (80, 375), "heroCardSkillNameLabel", scale=0.7),
        bmfont("冷卻 3", (80, 350), "heroCardSkillCDLabel", scale=0.6),
        bmfont("技能說明", (80, 315), "heroCardSkillDesLabel", scale=0.6),
        menu([item("player_setting_button_back.png", (30, 430), member="changeHeroBackButton",
                   callback="backToLastPage")]),
    ], position=(-320, 0))
    bottom = layer("heroChangeBotLayer", [
        menu([], member="levelUpHeroMenu", position=(90, 40)),
        menu([], member="changeHeroMenu", position=(220, 40)),
    ], position=(0, -360))
    return layer("heroChangeLayer", [top, left, bottom])


def card_room():
    root = node("PlayerSettingLayer", {"contentSize": [320, 568]}, children=[
        avatar_layer(), stat_layer(), stat_buttons(), backpack_layer(), table_layer(), upgrade_layer(), sell_layer(),
        hero_change_layer(),
    ])
    return document(root)


def hero_board():
    def stars(member, y):
        return node("Node", {"position": [52, y]}, member=member, children=[
            sprite("hero_board_star.png", (9 * tag, 0), tag=tag) for tag in range(4)])
    root = node("HeroCardBoardSprite", {"spriteFrame": "hero_board_bg.png"}, children=[
        sprite("hero_player_setting_hero_icon_01.png", (24, 40), member="heroIconSpriteNew"),
        sprite("hero_board_lock.png", (24, 40), member="heroCardLock"),
        ttf("", (45, 10), "heroCardName", 10),
        stars("heroCardHPBuffNode", 56), stars("heroCardATKBuffNode", 44), stars("heroCardRECBuffNode", 32),
    ])
    return document(root)


# ---- the results: upgrade and evolution, hero level-up

ELEMENT_X = (90, 160, 230)


def particles(member, file, position):
    return node("ParticleSystem", {"file": file, "position": list(position)}, member=member)


def result_board(root_class):
    """The upgrade's (or the evolution's) result: the wall, the card over
    its holder, the three cards that went in with their effects, and the
    board of figures with the EXP bar's place."""
    elements = [node("Node", {"position": [x, 250]}, member="elementCardNode%d" % (i + 1), node_id="element%d" % (i + 1))
                for i, x in enumerate(ELEMENT_X)]
    effects = [particles("elementCardEffect%d" % (i + 1), "upgradeElementEffect%d.plist" % (i + 1), (x, 250))
               for i, x in enumerate(ELEMENT_X)]
    figures = [
        ttf("", (160, 200), "devilNameLabel", 15),
        ttf("LV", (60, 178), None, 11), ttf("1", (90, 178), "levelLabel", 13),
        ttf("/", (110, 178), None, 11), ttf("1", (130, 178), "MaxLevelLabel", 13),
        ttf("COST", (200, 178), None, 11), ttf("0", (240, 178), "costLabel", 13),
        ttf("HP", (60, 158), None, 11), ttf("0", (100, 158), "HPLabel", 13), ttf("", (100, 142), "addHPLabel", 11, opacity=0),
        ttf("ATK", (150, 158), None, 11), ttf("0", (190, 158), "ATKLabel", 13),
        ttf("", (190, 142), "addATKLabel", 11, opacity=0),
        ttf("REC", (240, 158), None, 11), ttf("0", (280, 158), "RECLabel", 13),
        ttf("", (280, 142), "addRECLabel", 11, opacity=0),
        ttf("EXP", (60, 120), None, 11), ttf("0", (110, 120), "curEXPLabel", 13),
        ttf("NEXT", (190, 120), None, 11), ttf("0", (250, 120), "nextLevelEXPLabel", 13),
    ]
    root = node(root_class, {"contentSize": [320, 568]}, children=[
        sprite("devil_level_up_wall.png", (160, 284), member="wallSprite"),
        sprite("devil_level_up_magician.png", (50, 430), member="leftMagicianPosSprite", visible=False),
        sprite("devil_level_up_magician.png", (270, 430), member="rightMagicianPosSprite", visible=False, flipX=True),
        sprite("devil_level_up_art.png", (160, 440), member="devilSprite"),
        node("Sprite", {"spriteFrame": "devil_level_up_card_bg.png", "position": [160, 340]}, member="upgradecardbg",
             node_id="card"),
        *elements, *effects,
        node("Node", {"position": [0, 0]}, member="topDevilCardSpriteNode"),
        sprite("devil_level_up_level_up.png", (160, 390), member="levelUpLabel", opacity=0),
        node("Sprite", {"spriteFrame": "devil_level_up_board.png", "position": [160, 150]}, member="devilCardSpriteBoard",
             node_id="board", children=[]),
        *figures,
        sprite("devil_level_up_exp_bar_bg.png", (160, 95)),
        sprite("devil_level_up_exp_bar.png", (160, 95), member="expBarPosSprite"),
        sprite("devil_level_up_bonus.png", (260, 340), member="upgradeBonus", visible=False),
        ttf("點擊任意處離開", (160, 40), "leaveMsg", 13, opacity=0),
    ])
    show = {"name": "ResultShowAnim", "duration": 1.2, "autoPlay": True, "tracks": [
        track("card", "scale", [(0, 0.2), (0.5, 1.1), (0.7, 1.0)]),
        track("card", "opacity", [(0, 0), (0.4, 255)]),
        track("board", "position", [(0, [160, -120]), (0.6, [160, -120]), (1.0, [160, 150])]),
    ] + [track("element%d" % (i + 1), "position", [(0, [x, 620]), (0.3 + 0.1 * i, [x, 620]), (0.7 + 0.1 * i, [x, 250])])
         for i, x in enumerate(ELEMENT_X)]}
    return document(root, [show])


def hero_level_up():
    """The hero level-up's result: the hero's picture and the values before
    and after, with the menu that takes the closing tap."""
    def values(kind, x):
        return [bmfont("1", (x, 190), "heroCard%sLevelLabel" % kind, scale=0.6),
                bmfont("0", (x, 165), "heroCard%sHPLabel" % kind, scale=0.5),
                bmfont("0", (x, 140), "heroCard%sATKLabel" % kind, scale=0.5),
                bmfont("0", (x, 115), "heroCard%sRECLabel" % kind, scale=0.5)]
    captions = [ttf(text, (70, y), None, 12)
                for text, y in (("等級", 190), ("血量", 165), ("攻擊力", 140), ("回覆力", 115))]
    root = node("LevelUpHeroAnimLayer", {"contentSize": [320, 568]}, children=[
        node("Node", {"position": [160, 370]}, member="heroNode", node_id="hero", children=[
            sprite("hero_01.png", (0, 0), member="playerSprite")]),
        node("Node", {"position": [0, 0]}, member="heroDesNode", children=[
            *captions, *values("Before", 150), sprite("common_cursor_icon.png", (200, 150)), *values("After", 250)]),
        menu([], member="menu"),
    ])
    show = {"name": "LevelUpShow", "duration": 0.6, "autoPlay": True, "tracks": [
        track("hero", "scale", [(0, 0.3), (0.4, 1.15), (0.6, 1.0)]),
    ]}
    return document(root, [show])


def all_files(assets):
    return scene_files(assets, {"PlayerSettingLayer.ccbi": card_room(), "HeroCardBoardSprite.ccbi": hero_board(),
                                "UpgradeAnimLayer.ccbi": result_board("UpgradeAnimLayer"),
                                "EvolveAnimLayer.ccbi": result_board("EvolveAnimLayer"),
                                "LevelUpHeroAnimLayer.ccbi": hero_level_up()})


def main(argv):
    check = argv[:1] == ["--check"]
    args = argv[1:] if check else argv
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    return sheetgen.sync_files(all_files(args[0]), check, "cardroomscenes", "tools/scenegen/cardroomscenes.py assets")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
