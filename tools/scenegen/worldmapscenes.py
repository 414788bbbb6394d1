#!/usr/bin/env python3
"""Makes the world map's sample scene files (docs/scene-format.md).

    worldmapscenes.py ASSETS            writes assets/Common/ccbResources
    worldmapscenes.py --check ASSETS    exits 1 when a committed file differs

"WorldMapLayer.ccbi" holds the map's scroll view, whose content is
"WorldMapScrollLayer.ccbi": the stretched map picture, the shadow overlay of
the second map, the 102 towers ("TowerSprite.ccbi", tags 1..102) and the
avatar. Places are scroll-content points, origin at the lower left. The
towers climb the 320 x 7459 map in a zigzag road from level 1 at the bottom
to level 102 near the top, clear of the two swap buttons the map adds at
(50, 204) and (170, 7184).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sheetgen"))
import sheetgen  # noqa: E402
from scenefile import document, embedded, node, scene_files  # noqa: E402

MAP_SIZE = (320, 7459)
VIEW_SIZE = (320, 568)
TOWERS = 102
FIRST_TOWER_Y = 240
TOWER_STEP = 67
ROAD_CENTRE = 160
# The road zigzags: centre, right, centre, left. Two towers in a row stand
# this far apart sideways, so the avatar above one never covers the next.
ROAD_SWING = 90
ROAD_STEPS = (0, 1, 0, -1)
TOWER_SIZE = (56, 48)
# The map picture is small and stretched over the whole map (sampled nearest).
MAP_PICTURE = "worldmap/worldmap_start_map.png"
MAP_PICTURE_SIZE = (64, 746)
LEVEL_FONT = "level_number_font.fnt"


def tower_position(index):
    """Where tower `index` (1..102) stands: the middle of its base."""
    x = ROAD_CENTRE + ROAD_SWING * ROAD_STEPS[(index - 1) % len(ROAD_STEPS)]
    return [x, FIRST_TOWER_Y + (index - 1) * TOWER_STEP]


def friend_icon(member, x):
    # The node carries the icon's scale: the picture inside is drawn at the
    # placeholder's own size, whatever picture it shows.
    picture = node("Sprite", {"spriteFrame": "common_facebook_profile_pic.png", "tag": 0})
    return node("Node", {"position": [x, -12], "scale": 0.4}, [picture], member=member)


def tower_sprite():
    width, height = TOWER_SIZE
    icon = node("Sprite", {"spriteFrame": "worldmap_normal_lock.png", "anchorPoint": [0.5, 0],
                           "position": [width / 2, 0], "tag": 0}, member="towerIconSprite")
    label = node("LabelBMFont", {"fntFile": LEVEL_FONT, "string": "1", "position": [28, 30]}, member="levelLabel")
    board = node("Sprite", {"spriteFrame": "worldmap_friend_icon_bg.png", "position": [width / 2, -12]},
                 member="friendIconBgSprite")
    root = node("TowerSprite", {"contentSize": [width, height], "anchorPoint": [0.5, 0]},
                [icon, board, friend_icon("friendIconNode1", 14), friend_icon("friendIconNode2", 42), label])
    return document(root)


def scroll_layer():
    scale = [MAP_SIZE[0] / MAP_PICTURE_SIZE[0], round(MAP_SIZE[1] / MAP_PICTURE_SIZE[1], 4)]
    picture = node("Sprite", {"image": MAP_PICTURE, "anchorPoint": [0, 0], "position": [0, 0], "scale": scale},
                   member="startMap")
    shadow = node("LayerColor", {"contentSize": list(MAP_SIZE), "color": [40, 10, 70], "opacity": 150,
                                 "visible": False}, member="shadowLayer")
    towers = node("Layer", {"position": [0, 0], "contentSize": list(MAP_SIZE)},
                  [embedded("TowerSprite.ccbi", {"position": tower_position(index), "tag": index})
                   for index in range(1, TOWERS + 1)],
                  member="towerSpriteLayer")
    face = node("Sprite", {"spriteFrame": "hero_avatar_01_icon.png", "position": [22, 22]}, member="playerAvatarIcon")
    face_bg = node("Sprite", {"spriteFrame": "worldmap_avatar_bg.png", "position": [22, 22]}, member="playerAvatarBg")
    avatar = node("Sprite", {"spriteFrame": "worldmap_avatar_frame.png", "anchorPoint": [0.5, 0],
                             "position": tower_position(1)}, [face_bg, face], member="playerAvatarNode")
    root = node("WorldMapScrollLayer", {"contentSize": list(MAP_SIZE)}, [picture, shadow, towers, avatar])
    return document(root)


def world_map_layer():
    content = embedded("WorldMapScrollLayer.ccbi")
    view = node("CCExtScrollView", {"viewSize": list(VIEW_SIZE), "contentSize": list(MAP_SIZE),
                                    "direction": "vertical", "bounces": False, "clipsToBounds": True},
                [content], member="mapScrollView")
    return document(node("WorldMapLayer", {"contentSize": list(VIEW_SIZE)}, [view]))


def all_files(assets):
    return scene_files(assets, {
        "WorldMapLayer.ccbi": world_map_layer(),
        "WorldMapScrollLayer.ccbi": scroll_layer(),
        "TowerSprite.ccbi": tower_sprite(),
    })


def main(argv):
    return sheetgen.generator_main(argv, __doc__, all_files, "worldmapscenes", "tools/scenegen/worldmapscenes.py assets")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
