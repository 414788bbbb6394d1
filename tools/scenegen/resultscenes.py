#!/usr/bin/env python3
"""Makes the result screen's sample scene file (docs/scene-format.md).

    resultscenes.py ASSETS            writes assets/Common/ccbResources
    resultscenes.py --check ASSETS    exits 1 when a committed file differs

"GameEndLayer.ccbi": the win banner and the hero over the battle, then the
result board (level, hero board with the EXP bar's place) and the reward
board (gold and ten card places) with the confirm button. Places are design
points of the 320 x 568 screen; member and timeline names are the ones the
result screen binds and plays.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sheetgen"))
import sheetgen  # noqa: E402
from battlescenes import document, node, number_label, sprite, track  # noqa: E402


def label(text, position, member, size=14, color=None, **props):
    properties = dict({"string": text, "fontName": "Arial", "fontSize": size, "position": list(position)}, **props)
    if color:
        properties["color"] = list(color)
    return node("LabelTTF", properties, member=member)


def figure_row(member_prefix, caption, y):
    """A hero-board line: caption, figure, arrow and the added amount."""
    return node("Node", {"position": [120, y]}, member="hero%sNode" % member_prefix, children=[
        label(caption, (0, 0), None, 11, (60, 40, 20)),
        label("0", (45, 0), "hero%sLabel" % member_prefix, 13, (60, 40, 20)),
        sprite("battle_win_arrow.png", (75, 0), member="hero%sArrowSprite" % member_prefix),
        label("", (100, 0), "heroAdd%sLabel" % member_prefix, 13, (40, 140, 40)),
    ])


def win_layer():
    return node("Layer", member="winLoseLayer", children=[
        node("PlayerAvatarSprite", {"position": [160, 300]}, member="playerAvatarSprite"),
        sprite("battle_win_banner.png", (160, 500), node_id="banner", member="winLoseSprite", props={"zOrder": 2}),
        sprite("hero_01.png", (250, 330), member="playerSprite", props={"visible": False}),
        sprite("battle_lose_caption.png", (160, 440), member="gameloseLabel"),
    ])


def top_board():
    return node("Layer", {"position": [0, 0]}, node_id="top", member="topBoardLayer", children=[
        sprite("battle_win_top_board.png", (160, 455)),
        label("", (160, 468), "levelRegionNameLabel", 15, (60, 40, 20)),
        label("", (160, 448), "levelNameLabel", 12, (60, 40, 20)),
        number_label("CLEAR", (265, 455), member="clearLabel", scale=0.8),
        sprite("battle_win_first_clear.png", (45, 455), member="firstWinIcon"),
    ])


def hero_board():
    return node("Layer", node_id="hero", member="heroBoardLayer", children=[
        sprite("battle_win_hero_board.png", (160, 365)),
        sprite("hero_01_icon.png", (50, 385), member="heroIconSprite"),
        sprite("battle_win_level_up.png", (50, 415), member="levelUpSprite"),
        number_label("1", (50, 350), member="curLevelNumber", scale=0.8),
        label("LV", (95, 400), None, 11, (60, 40, 20)),
        label("1", (120, 400), "heroLevelLabel", 15, (60, 40, 20)),
        figure_row("Cost", "COST", 380),
        figure_row("STA", "STA", 362),
        node("Node", {"position": [250, 400]}, member="heroEXPNode", children=[
            label("EXP", (-25, 0), None, 11, (60, 40, 20)),
            label("0", (15, 0), "heroEXPLabel", 13, (60, 40, 20)),
        ]),
        sprite("battle_win_exp_bar_bg.png", (190, 330)),
        sprite("battle_win_exp_bar.png", (190, 330), member="heroExpBarPosSprite"),
    ])


def reward_board():
    return node("Layer", node_id="reward", member="rewardBoardLayer", children=[
        sprite("battle_win_reward_board.png", (160, 190)),
        sprite("common_currency_coin_s.png", (130, 245)),
        label("0", (180, 245), "rewardGoldLabel", 15, (60, 40, 20)),
        node("Node", member="rewardCardNode"),
    ])


def result_layer():
    board = node("Layer", node_id="board", member="resultBoardLayer", props={"visible": False}, children=[
        top_board(), hero_board(), reward_board()])
    menu = node("Menu", {"position": [0, 0]}, member="btMenu", children=[
        node("MenuItemImage", {"normalFrame": "battle_win_confirm_button.png",
                               "selectedFrame": "battle_win_confirm_button_pressed.png", "position": [160, 70]},
             member="confirmBattleResultButton", callback="reviveAction")])
    # The battle stays behind the screen, dimmed.
    dim = node("LayerColor", {"color": [0, 0, 0], "opacity": 170})
    root = node("GameEndLayer", {"contentSize": [320, 568]}, children=[dim, win_layer(), board, menu])
    show_win = {"name": "ShowWin", "duration": 0.6, "tracks": [
        track("banner", "scale", [(0, 0.2), (0.4, 1.15), (0.6, 1.0)]),
        track("banner", "opacity", [(0, 0), (0.3, 255)]),
        track("board", "visible", [(0, False)]),
    ]}
    show_result = {"name": "ShowResultBoard", "duration": 0.5, "tracks": [
        track("board", "visible", [(0, True)]),
        track("banner", "position", [(0, [160, 500]), (0.3, [160, 530])]),
        track("top", "position", [(0, [320, 0]), (0.3, [0, 0])]),
        track("hero", "position", [(0, [-320, 0]), (0.4, [0, 0])]),
        track("reward", "visible", [(0, False)]),
    ]}
    show_reward = {"name": "ShowRewardBoard", "duration": 0.4, "tracks": [
        track("reward", "visible", [(0, True)]),
        track("reward", "position", [(0, [0, -300]), (0.4, [0, 0])]),
    ]}
    return document(root, [show_win, show_result, show_reward])


def all_files(assets):
    folder = os.path.join(assets, "Common", "ccbResources")
    scenes = {"GameEndLayer.ccbi": result_layer()}
    return {os.path.join(folder, name): (json.dumps(scene, ensure_ascii=False, indent=1) + "\n").encode("utf-8")
            for name, scene in scenes.items()}


def main(argv):
    return sheetgen.generator_main(argv, __doc__, all_files, "resultscenes", "tools/scenegen/resultscenes.py assets")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
