#!/usr/bin/env python3
"""Writes the twelve general-data property lists from the tables beside this
script (devils, skills, element cards, message texts) and the curves below
(levels, dungeons, rewards, the player, the tutorial).

    gendata.py OUTPUT_ROOT          write <root>/Common/GeneralData/*.plist and
                                    <root>/Common/LanguageData/*.plist
    gendata.py --check OUTPUT_ROOT  exit 1 when a committed list differs
"""
import os
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
SUIT_ATTRIBUTE = {"♣": "Wood", "♦": "Thunder", "♥": "Fire", "♠": "Water"}
HERO_TYPES = ["RoyalWarrior", "DemonHunter", "LegendWizard", "ShiningAssassin"]
DIFFICULTIES = ["C", "B", "A", "S", "SS", "SSS"]
LEVEL_COUNT = 36
REGIONS = [("火焰山脈", "Fire"), ("深海神殿", "Water"), ("迷霧森林", "Wood"), ("雷鳴荒原", "Thunder")]
# The hero active skill each hero card carries (ids of hero_skills.tsv).
HERO_ACTIVE_SKILLS = {"RoyalWarrior": 5, "DemonHunter": 4, "LegendWizard": 1, "ShiningAssassin": 2}


def rows(name, columns=0):
    """The table's rows as lists of texts, padded with empty texts to `columns` (a last column may be empty)."""
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        found = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
    return [r + [""] * (columns - len(r)) for r in found]


def text(value):
    """Every scalar of the lists is a text; numbers are parsed by the game."""
    if isinstance(value, float):
        return ("%.4f" % value).rstrip("0").rstrip(".")
    return str(value)


def to_plist(value, indent=0):
    pad = "\t" * indent
    if isinstance(value, dict):
        if not value:
            return pad + "<dict/>"
        out = [pad + "<dict>"]
        for key, item in value.items():
            out.append(pad + "\t<key>%s</key>" % escape(key))
            out.append(to_plist(item, indent + 1))
        out.append(pad + "</dict>")
        return "\n".join(out)
    if isinstance(value, list):
        if not value:
            return pad + "<array/>"
        return "\n".join([pad + "<array>"] + [to_plist(v, indent + 1) for v in value] + [pad + "</array>"])
    if isinstance(value, bool):
        return pad + ("<true/>" if value else "<false/>")
    return pad + "<string>%s</string>" % escape(text(value))


def document(root):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n' + to_plist(root) + "\n</plist>\n")


def params(spec):
    return spec.split(";") if spec else []


# ---- devils --------------------------------------------------------------

def devils():
    out = []
    for r in rows("devils.tsv"):
        out.append(dict(id=int(r[0]), name=r[1], card=r[2], group=r[3], size=r[4], move=r[5], kind=r[6],
                        rarity=int(r[7]), curve=int(r[8]), attack=int(r[9]), talent=int(r[10]),
                        maxLevel=int(r[11]), cd=int(r[12])))
    return out


def attribute_of(devil):
    return SUIT_ATTRIBUTE[devil["card"][-1]]


def devil_album_entry(d):
    r = d["rarity"]
    card = {
        "devilCardInfo": d["card"], "devilCardAttackSkill": d["attack"], "devilCardTalentSkill": d["talent"],
        "devilSoldGold": 100 * r, "devilEarnedEXP": 50 * r, "devilCardRarity": r, "devilCardMP": d["cd"],
        "devilMaxLevel": d["maxLevel"], "devilEXPCurve": d["curve"],
        "devilMinHP": 100 * r, "devilMaxHP": 1000 * r, "devilMinATK": 30 * r, "devilMaxATK": 300 * r,
        "devilMinREC": 10 * r, "devilMaxREC": 100 * r, "devilMinCost": 2 + r, "devilMaxCost": 5 + 3 * r,
    }
    # Each devil below the top rarity evolves into the next one of its element.
    if d.get("evolvesInto"):
        card["devilEvolveItemID"] = d["evolvesInto"]
    basic = {
        "devilDisplayName": d["name"], "devilEnemyType": d["kind"], "devilGroup": d["group"],
        "devilSize": d["size"], "devilMoveAnimType": d["move"], "devilAttackAnimType": "Melee",
        "devilAttackCD": d["cd"],
    }
    return {"devilBasicParam": basic, "devilCardParam": card}


def devil_general(all_devils):
    by_element = {}
    for d in all_devils:
        if d["kind"] == "Normal":
            by_element.setdefault(attribute_of(d), []).append(d)
    for group in by_element.values():
        group.sort(key=lambda d: d["rarity"])
        for lower, higher in zip(group, group[1:]):
            if higher["rarity"] > lower["rarity"]:
                lower["evolvesInto"] = higher["id"]
    album = {"devil%04d" % d["id"]: devil_album_entry(d) for d in all_devils}
    types = {}
    for i, name in enumerate(["None", "Thunder", "Wood", "Fire", "Water"]):
        types[name] = {"minHP": 200 + 20 * i, "maxHP": 20000 + 500 * i, "minATK": 20 + 2 * i,
                       "maxATK": 2000 + 50 * i, "minDEF": 5 + i, "maxDEF": 500 + 10 * i}
    basic = {"minEarnedGold": 10, "maxEarnedGold": 1000, "minEarnedEXP": 5, "maxEarnedEXP": 800}
    for m in range(1, 6):
        basic["EXP_%dM" % m] = {"minEXP": 10 * m, "maxEXP": 1000000 * m}
    return {"Devil": {"DevilAlbum": album, "DevilType": types, "DevilBasic": basic}}


# ---- skills --------------------------------------------------------------

def attack_skills():
    out = {}
    for r in rows("attack_skills.tsv"):
        out["devilCardAttackSkill%04d" % int(r[0])] = {
            "skillGroup": r[1], "skillType": r[2], "skillDisplayName": r[3], "skillDisplayDes": r[4],
            "skillDisplayShortDes": r[3], "skillParamValueArry": params(r[5])}
    return out


def talent_skills():
    out = {}
    for r in rows("talent_skills.tsv"):
        out["devilCardTalentSkill%04d" % int(r[0])] = {
            "skillGroup": r[1], "skillType": "None", "skillDisplayName": r[2], "skillDisplayDes": r[3],
            "skillDisplayShortDes": r[2], "skillParamValueArry": params(r[4])}
    return out


def hero_skills():
    out = {}
    for r in rows("hero_skills.tsv", 7):
        out["heroCardActiveSkill%04d" % int(r[0])] = {
            "skillGroup": r[1], "skillType": r[2], "skillDisplayName": r[3], "skillDisplayDes": r[4],
            "skillDisplayShortDes": r[3], "skillCD": int(r[5]), "skillParamValueArry": params(r[6])}
    return out


def devil_skills():
    """The devil skills by id; a boss's "devilSkillList" holds copies of them."""
    out = {}
    for r in rows("devil_skills.tsv", 8):
        out[int(r[0])] = {
            "devilSkillType": r[1], "devilSkillDisplayName": r[2], "castFrequency": int(r[3]),
            "castChancePercent": int(r[4]), "castConstraintMinHPPercent": int(r[5]),
            "castConstraintMaxHPPercent": int(r[6]), "devilSkillParamValueArry": r[7].split("|") if r[7] else []}
    return out


def skill_ids_of(all_skills, kinds, take=True):
    return [i for i, s in sorted(all_skills.items()) if (s["devilSkillType"] in kinds) == take]


def boss_skills(number, all_skills):
    """The first boss of a level casts more skills as the levels rise (one more every twelfth level), walking
    through every skill that is neither Rage nor Escape; every fourth level's boss also rages. A first strike
    goes first, since the choice takes the first skill in list order that may be cast."""
    plain = skill_ids_of(all_skills, ("Rage", "Escape"), take=False)
    rages = skill_ids_of(all_skills, ("Rage",))
    count = 1 + number // 12
    start = sum(1 + m // 12 for m in range(1, number))
    ids = [plain[(start + k) % len(plain)] for k in range(count)]
    if number % 4 == 0:
        ids.append(rages[(number // 4 - 1) % len(rages)])
    ids.sort(key=lambda i: all_skills[i]["castFrequency"] > 0)
    return [dict(all_skills[i]) for i in ids]


def second_boss_skills(number, all_skills):
    """The second boss of every ninth level tries one skill, then runs away."""
    plain = skill_ids_of(all_skills, ("Rage", "Escape"), take=False)
    escape = skill_ids_of(all_skills, ("Escape",))[0]
    return [dict(all_skills[plain[(number // 9) % len(plain)]]), dict(all_skills[escape])]


# ---- levels --------------------------------------------------------------

def devil_entry(devil_id, chance, level, reward, skills=()):
    entry = {"devilID": "devil%04d" % devil_id, "devilShowChance": chance, "devilLevel": level,
             "devilRewardSet": reward, "rewardSetIndex": 0}
    if skills:
        entry["devilSkillList"] = list(skills)
    return entry


def level_entry(number, all_devils, display, region, story=None):
    region_name, element = REGIONS[min((number - 1) * len(REGIONS) // LEVEL_COUNT, len(REGIONS) - 1)]
    pool = sorted((d for d in all_devils if d["kind"] == "Normal" and attribute_of(d) == element),
                  key=lambda d: d["rarity"])
    treasure = [d for d in all_devils if d["kind"] == "Treasure"]
    step = (number - 1) % (LEVEL_COUNT // len(REGIONS))
    devil_level = 1 + number // 2
    basics = [devil_entry(d["id"], 40 - 5 * i, devil_level, "TB%03d" % (10 * (1 + number // 4)))
              for i, d in enumerate(pool[:2 + step // 3])]
    if number >= 3:
        basics += [devil_entry(t["id"], 5, devil_level, "EC%02d" % (1 + number % 4)) for t in treasure]
    boss = pool[min(2 + step // 2, len(pool) - 1)]
    all_skills = devil_skills()
    bosses = [devil_entry(boss["id"], 100, devil_level + 2, "LV%02d" % min(devil_level + 2, 30),
                          boss_skills(number, all_skills))]
    if number % 9 == 0:
        # Another devil than the first boss: the battle picks a boss by its id, first match first.
        second_devil = pool[-1] if pool[-1]["id"] != boss["id"] else pool[-2]
        second = devil_entry(second_devil["id"], 100, devil_level + 4, "LV%02d" % min(devil_level + 4, 30),
                             second_boss_skills(number, all_skills))
        # The second boss is made tougher than its level: HP and attack raised by percents, its own
        # defence, and a cool-down the battle truncates.
        second.update({"devilAdjustHP": 50, "devilAdjustATK": 20, "devilAdjustDEF": 35, "devilAdjustCD": 2.9})
        bosses.append(second)
    entry = {
        "levelBasicDevilList": basics, "levelBossList": bosses, "levelBasicDevilCount": 2 + number // 6,
        "levelRequireSTA": 3 + number // 4,
        "levelPathData": {"curveType": number % 3, "curveCP1OffsetX": 40, "curveCP1OffsetY": 80 + number,
                          "curveCP2OffsetX": -40, "curveCP2OffsetY": 160},
        "levelBackgroundPNG": "level_bg_%s.png" % element.lower(),
        "levelBossPNG": "map_info_devil%04d.png" % boss["id"],
        "levelDisplayName": display, "levelDisplayRegionName": region or region_name,
    }
    if story:
        entry["levelStory"] = story
    return entry


def level_general(all_devils):
    levels = {"level%d" % n: level_entry(n, all_devils, "第%d關" % n, None) for n in range(1, LEVEL_COUNT + 1)}
    return {"Level": levels}


def dungeon_general(all_devils):
    dungeons = {}
    for number, base in ((1, 12), (2, 24), (3, 36)):
        for k, suffix in enumerate(DIFFICULTIES):
            entry = level_entry(base, all_devils, "試煉副本%d-%s" % (number, suffix), "副本")
            for devil in entry["levelBasicDevilList"] + entry["levelBossList"]:
                devil["devilLevel"] = int(devil["devilLevel"]) + 5 * k
            entry["levelRequireSTA"] = 5 + 2 * k
            # A dungeon's scenery is named by its number ("ingame_d%s_bg1.png" and its sisters).
            entry["levelBackgroundPNG"] = str(number)
            entry["levelStory"] = "挑戰第%d座副本的%s難度。" % (number, suffix)
            dungeons["dungeon%d-%s" % (number, suffix)] = entry
    # A fourth event offers only two of the difficulties, so the screens meet the gaps.
    for k, suffix in enumerate(DIFFICULTIES):
        if suffix not in ("S", "SSS"):
            continue
        entry = level_entry(30, all_devils, "試煉副本4-%s" % suffix, "副本")
        entry["levelRequireSTA"] = 5 + 2 * k
        entry["levelBackgroundPNG"] = "3"
        entry["levelStory"] = "第4座副本只開放%s難度。" % suffix
        dungeons["dungeon4-%s" % suffix] = entry
    return {"Dungeon": dungeons}


# ---- rewards, element cards, player, game ---------------------------------

def element_cards():
    out = {}
    for i, r in enumerate(rows("element_cards.tsv"), start=1):
        out["elementCard%04d" % i] = {
            "elementCardGroup": r[0], "elementCardCardInfo": r[1], "elementCardRarity": r[2],
            "elementCardGold": r[3], "elementCardEXP": r[4], "elementCardGroupDes": r[0],
            "elementCardDisplayName": r[5], "elementCardDes": "用來強化魔物卡的%s。" % r[5]}
    return {"ElementCard": out}


def reward_sets(element_count):
    sets = {}
    for level in range(1, 31):
        sets["LV%02d" % level] = [level]
    for amount in range(10, 110, 10):
        sets["TB%03d" % amount] = [amount]
    for k in range(1, 5):
        # Index 0 is what a devil entry's rewardSetIndex 0 takes.
        sets["EC%02d" % k] = [((k * 5 + j) % element_count) + 1 for j in range(4)]
    sets["NONE"] = []
    return {"RewardSet": sets}


def player_general():
    basic = {"minHoP": 100, "maxHoP": 10000, "minAddHoP": 500, "maxAddHoP": 20000, "minSTA": 20, "maxSTA": 120,
             "minCost": 20, "maxCost": 200, "playerMaxRank": 99, "minEXP": 10, "maxEXP": 100000}
    names = ["皇家戰士", "惡魔獵人", "傳奇法師", "閃耀刺客"]
    stars = [(3, 2, 1), (2, 3, 1), (1, 3, 2), (1, 2, 3)]
    album = {}
    for i, (name, (hp, atk, rec)) in enumerate(zip(names, stars), start=1):
        album["heroCard%04d" % i] = {
            "heroCardDisplayName": name, "heroCardHPStar": hp, "heroCardATKStar": atk, "heroCardRECStar": rec,
            "heroCardMinHP": 300 * hp, "heroCardMaxHP": 3000 * hp, "heroCardMinATK": 20 * atk,
            "heroCardMaxATK": 200 * atk, "heroCardMinREC": 10 * rec, "heroCardMaxREC": 100 * rec,
            "heroCardActiveSkill": HERO_ACTIVE_SKILLS[HERO_TYPES[i - 1]]}
    return {"Player": {"playerBasic": basic, "playerHeroCardAlbum": album}}


def game_general(attack):
    devil = {"devilSkill%04d" % i: skill for i, skill in devil_skills().items()}
    items = {"item%04d" % i: {"itemDisplayName": name, "itemPrice": price}
             for i, (name, price) in enumerate([("體力藥水", 1), ("背包擴充", 1), ("復活羽毛", 2)], start=1)}
    return {"Skill": {"DevilCardAttackSkill": attack, "HeroCardActiveSkill": hero_skills(), "DevilSkill": devil},
            "Item": items}


# ---- tutorial and card tricks ---------------------------------------------

TUTORIAL_STEPS = """StoryPagePrepare StoryPage1 Battle1Prepare Battle1Welcome Battle1DragCard1 Battle1UnlockStraight
Battle1Straight Battle1NewEnemy Battle1DragCard2 Battle1UnlockFlush Battle1Flush Battle1Challenge Battle1End
GameMenu1Prepare GameMenu1WorldMap GameMenu1NextLevel GameMenu1StartBattle1 GameMenu1StartBattle2 GameMenu1End
Battle2Prepare Battle2DevilAttack Battle2Healing Battle2DragCard1 Battle2UnlockHealingPair Battle2HealingPair
Battle2NewEnemy Battle2DragCard2 Battle2UnlockThreeOfAKind Battle2ThreeOfAKind Battle2DevilCardReward
Battle2Challenge Battle2End GameMenu2Prepare GameMenu2DevilCard GameMenu2PlayerSetting1 GameMenu2PlayerSetting2
GameMenu2ShowCard1 GameMenu2ShowCard2 GameMenu2EquipCard1 GameMenu2EquipCard2 GameMenu2EquipCard3
GameMenu2EquipCard4 GameMenu2NextLevel GameMenu2StartBattle1 GameMenu2StartBattle2 GameMenu2StartBattle3
GameMenu2StartBattle4 GameMenu2Partner GameMenu2StartBattle5 GameMenu2StartBattle6 GameMenu2End Battle3Prepare
Battle3DevilAttribute1 Battle3DevilAttribute2 Battle3DragCard1 Battle3UnlockMagicCircle Battle3MagicCircle1
Battle3MagicCircle2 Battle3MagicCircle3 Battle3DevilAttribute3 Battle3Challenge Battle3End GameMenu3Prepare
GameMenu3HeroPoint GameMenu3PlayerSetting1 GameMenu3PlayerSetting2 GameMenu3PlayerSetting3
GameMenu3PlayerSetting4 GameMenu3StartHeroLevelUp GameMenu3HeroLevelUp GameMenu3NextLevel GameMenu3StartBattle1
GameMenu3StartBattle2 GameMenu3StartBattle3 GameMenu3StartBattle4 GameMenu3StartBattle5 GameMenu3StartBattle6
GameMenu3End Battle4Prepare Battle4DevilCardSkill1 Battle4DevilCardSkill2 Battle4DevilCardSkill3
Battle4DevilCardSkill4 Battle4StraightFlush1 Battle4DragCard1 Battle4UnlockStraightFlush Battle4StraightFlush2
Battle4WildCard1 Battle4DragCard2 Battle4UnlockWildCard Battle4WildCard2 Battle4EndMessage Battle4End
GameMenu4Prepare GameMenu4LuckyDrawMessage GameMenu4LuckyDraw1 GameMenu4LuckyDraw2 GameMenu4LuckyDraw3
GameMenu4LuckyDraw4 GameMenu4LuckyDraw5 TutorialEnd""".split()

# Scripted deals of the tutorial battles: entry 0 ends on top of the pile.
# Battles 1 and 2 lock the upper board, so their deals go straight to the
# seven-card hand; battles 3 and 4 deal entries 0-5 to the upper cells first.
# Each drag step's cards are in the hand when its turn comes (the first hand
# holds the cards of both scripted turns), and the cards drawn after them let
# the free turns that follow score as well, three lowest cards at a time.
CARD_TRICKS = {
    # turn 1 J♣ Q♦ K♥ straight, turn 2 6♠ 8♠ 9♠ flush, then 2-3-4, 7-8-9, 10-J-Q straights
    1: "J♣ Q♦ K♥ 6♠ 8♠ 9♠ 2♥ 3♣ 4♦ 7♦ 8♣ 9♥ 10♦ J♥ Q♣ K♠ A♣ A♥ K♦",
    # turn 1 8♦ Q♣ Q♠ healing pair, turn 2 K♦ K♥ K♠ three of a kind, then three flushes
    2: "8♦ Q♣ Q♠ K♦ K♥ K♠ 2♠ 3♠ 4♠ 5♥ 6♥ 7♥ 9♣ 10♣ J♣ A♦ A♠ A♥ A♣",
    # turn 1 the devil cards, turn 2 J♠ Q♠ K♠, turn 3 J♥ joker K♥, then 8-9-10 of clubs
    4: "2♦ 3♦ 4♦ 5♣ 6♣ 7♣ J♠ Q♠ K♠ J♥ JOKER K♥ 8♣ 9♣ 10♣ A♦ A♣ A♥ Q♦",
    5: "A♦ 2♦ 3♦ 5♣ 6♣ 7♣ 8♥ 9♥ 10♥ J♠ Q♠ K♠ 4♥ 4♣ JOKER",
}
# The magic-circle battle: 10♠ Q♠ K♠ on the bottom row make a flush and,
# with the upper cells, a straight on each column and both diagonals; spades
# (water) beat the battle's fire devils. Every hero class plays it.
BATTLE3_DEAL = "Q♥ 10♦ Q♣ J♣ J♥ J♦ 10♠ Q♠ K♠ 2♠ 3♠ 4♠ 5♦ 6♦ 7♦ 9♥ 9♣ 9♦ A♥"
CARD_TRICKS[3] = BATTLE3_DEAL
HERO_TRICK3 = {name: BATTLE3_DEAL for name in ["None"] + HERO_TYPES}

# The tutorial battles by level: (basic devil, boss, boss HP adjustment). The
# basic devil falls to the first guided hand; the boss outlives the scripted
# turns (battle 2's second, battle 3's first, battle 4's third) so that the
# steps waiting for a further turn step get it, and then falls in free play.
# Every devil but battle 1's first drops a devil card: battle 2's first one
# is the reward card the devil-card lesson waits for after the second attack.
# Battle 4's two scripted straight-flush turns score every line of the full
# board, so its boss needs ten times its HP added to live through the joker
# lesson.
TUTORIAL_BATTLES = {1: (1, 7, -50), 2: (1, 13, 0), 3: (1, 1, 0), 4: (1, 19, 1000), 5: (1, 19, 150)}
TUTORIAL_BASIC_HP = -95


def tutorial_level(number, all_devils):
    basic, boss, boss_hp = TUTORIAL_BATTLES[number]
    entry = level_entry(number, all_devils, "教學關卡%d" % number, "新手村")
    first = devil_entry(basic, 100, 1, "TB010" if number == 1 else "LV01")
    first["devilAdjustHP"] = TUTORIAL_BASIC_HP
    last = devil_entry(boss, 100, 1, "LV01")
    last["devilAdjustHP"] = boss_hp
    entry.update({"levelBasicDevilList": [first], "levelBasicDevilCount": 1, "levelBossList": [last],
                  "levelRequireSTA": 0, "levelBossPNG": "map_info_devil%04d.png" % boss})
    return entry


def tutorial_general(all_devils):
    messages = {}
    for step, title, subtitle, body in rows("tutorial_messages.tsv", 4):
        if step not in TUTORIAL_STEPS:
            raise ValueError("tutorial_messages.tsv: %s is not a tutorial step" % step)
        messages[step] = {"Title": title, "Subtitle": subtitle, "Body": body}
    table = {"level%d" % n: tutorial_level(n, all_devils) for n in TUTORIAL_BATTLES}
    return {"Message": messages, "Level": {name: table for name in HERO_TYPES + ["Public"]}}


def card_tricks():
    tricks = {"tutorialCardTrick%d" % n: deal.split() for n, deal in CARD_TRICKS.items()}
    for name, deal in HERO_TRICK3.items():
        tricks["tutorialCardTrick3_%s" % name] = deal.split()
    return tricks


def language_data():
    return {r[0]: r[1] for r in rows("messages.tsv")}


def all_lists():
    all_devils = devils()
    attack = attack_skills()
    elements = element_cards()
    general = "Common/GeneralData/"
    return {
        general + "CardTrickData.plist": card_tricks(),
        general + "DevilCardAttackSkillGeneralData.plist": {"DevilCardAttackSkill": attack},
        general + "DevilCardTalentSkillGeneralData.plist": {"DevilCardTalentSkill": talent_skills()},
        general + "DevilGeneralData.plist": devil_general(all_devils),
        general + "DungeonGeneralData.plist": dungeon_general(all_devils),
        general + "ElementCardGeneralData.plist": elements,
        general + "GameGeneralData.plist": game_general(attack),
        "Common/LanguageData/LanguageChineseData.plist": language_data(),
        general + "LevelGeneralData.plist": level_general(all_devils),
        general + "PlayerGeneralData.plist": player_general(),
        general + "RewardSetGeneralData.plist": reward_sets(len(elements["ElementCard"])),
        general + "TutorialGeneralData.plist": tutorial_general(all_devils),
    }


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    if len(args) != 1:
        print(__doc__)
        return 2
    root = args[0]
    stale = []
    for relative, content in all_lists().items():
        path = os.path.join(root, relative)
        wanted = document(content)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != wanted:
                        stale.append(relative)
            except OSError:
                stale.append(relative)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(wanted)
    for relative in stale:
        print("%s differs from its source; run tools/gendata/gendata.py assets" % relative)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
