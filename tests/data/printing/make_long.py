#!/usr/bin/env python3
# Writes long.csv (CP932, CR LF): recipes that do not fit their page, between
# ordinary ones. A 60-character dish name, 30 ingredient lines, a long method,
# long detail fields (the ruled list's address and directions).
HEADER = "主材料,副材料,料理名,フラグ,お気入り,習熟度,材料,作り方,添付,人数,特徴,コツ,種類,国籍,手間,費用,特殊,作者,時間,登録日,塩分,カロリー,ビタミン,蛋白質,糖質,野菜,果物,"

def rec(name, ingredients="豚肉　200g\\n塩　少々", method="１．焼く。", group="肉", item="豚肉", kind="主菜",
        cuisine="和食", effort="簡単", cost="安い", special="", author="qk", time="20分", feature="", tips=""):
    f = [group, item, name, "0|0|0|0|0|0|0|", "3", "0", ingredients, method, "", "2", feature, tips, kind,
         cuisine, effort, cost, special, author, time, "", "1.0g", "400kcal", "", "", "", "", "", ""]
    return ",".join('"%s"' % x for x in f)

LONG_NAME = "北海道産じゃがいもと三陸のわかめを使った具だくさんの味噌汁と土鍋でふっくら炊いた炊き込みご飯、季節の香の物を添えた朝定食"
assert len(LONG_NAME) == 60
INGREDIENTS = "\\n".join("材料その%d　大さじ%d" % (i, i % 3 + 1) for i in range(1, 31))
METHOD = "\\n".join("%d．鍋に水を張って火にかけ、沸いたら材料を順に入れて中火で五分ほど煮てから味を見て調える。" % i
                    for i in range(1, 13))
rows = [
    rec("豚肉の生姜焼き"),
    rec(LONG_NAME, cuisine="和食と洋食の折衷", special="駅の北口を出て商店街を抜け、二つ目の信号を右に曲がって坂を上った先の角"),
    rec("材料の多いカレー", ingredients=INGREDIENTS, group="野菜", item="玉ねぎ"),
    rec("手順の長い煮物", method=METHOD, group="魚", item="鯖",
        feature="東京都千代田区丸の内一丁目二番三号の大きなビルの地下一階にある小さなお店", tips="予約が必要です"),
    rec("だし巻き卵", group="卵", item="鶏卵"),
    # Every detail long, half-width text without a break, blank lines.
    rec("ｶﾞｰﾘｯｸ&ﾊｰﾌﾞ Roasted Chicken with Rosemary and Lemon", group="とても長い主材料の名前の鶏肉",
        item="骨付きの鶏もも肉を二本", kind="主菜にも副菜にもお弁当にもなる万能の一品", cuisine="W" * 70,
        effort="とても手間がかかる", time="一晩漬けてから三時間", cost="ちょっと高いけれど満足",
        special="減塩・低糖質・グルテンフリー・卵不使用・乳製品不使用", author="料理研究家の長い長い名前の先生",
        ingredients="\\n\\n\\n" + "x" * 300, method="\\n".join(["ＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭ"] * 20)),
]
lines = ["@TITLE=長いレシピ", HEADER] + rows
with open("long.csv", "wb") as f:
    for l in lines:
        f.write(l.encode("cp932") + b"\r\n")
