#!/usr/bin/env python3
# Writes sample.csv (CP932, CR LF) and two small bitmaps: a small collection
# with varied fields, one record not to print and header lines at both ends.
import struct

HEADER = "主材料,副材料,料理名,フラグ,お気入り,習熟度,材料,作り方,添付,人数,特徴,コツ,種類,国籍,手間,費用,特殊,作者,時間,登録日,塩分,カロリー,ビタミン,蛋白質,糖質,野菜,果物,"

def rec(group, item, name, ingredients, method, picture="", servings="2", kind="主菜", cuisine="和食",
        effort="簡単", cost="安い", special="", author="qk", time="20分", salt="", cal="", flags="0|0|0|0|0|0|0|",
        feature="", tips=""):
    f = [group, item, name, flags, "3", "0", ingredients, method, picture, servings, feature, tips, kind,
         cuisine, effort, cost, special, author, time, "", salt, cal, "", "", "", "", "", ""]
    return ",".join('"%s"' % x for x in f)

rows = [
    rec("ごはん", "ごはん", "ごはんコロッケ", "冷やご飯\\nじゃがいも\\n玉ねぎ　1/2個\\nパン粉",
        "１．コロッケを作るときジャガイモに冷やご飯を混ぜて作る。\\n２．小判形にまとめてパン粉をつけ、170度の油で揚げる。",
        picture="0001.BMP", cal="350kcal", salt="1.2g"),
    rec("麺", "ラーメン", "ラーメン焼きそば", "インスタントラーメン\\nきゃべつ\\n肉",
        "１．インスタントラーメンを茹でる。\\n２．水切りをして麺だけにする。\\n３．普通の焼きソバみたいに作る。",
        kind="主食", cuisine="中華", time="", effort="普通"),
    rec("肉", "豚肉", "豚肉の生姜焼き", "豚ロース薄切り　300g\\n生姜　1かけ\\n醤油　大さじ2\\nみりん　大さじ2",
        "１．生姜をすりおろし、醤油とみりんに混ぜる。\\n２．豚肉を焼き、たれを絡める。", picture=".\\pic2.bmp",
        special="減塩", cal="420kcal"),
    rec("魚", "鮭", "鮭のムニエル", "生鮭　2切れ\\n小麦粉\\nバター　10g\\nレモン",
        "１．鮭に塩こしょうをして小麦粉をまぶす。\\n２．バターで両面を焼く。", cuisine="フランス", cost="普通"),
    rec("野菜", "キャベツ", "印刷しないメモ", "メモ", "メモ", flags="1|0|0|0|0|0|0|"),
    rec("卵", "鶏卵", "だし巻き卵", "卵　3個\\nだし　大さじ3\\n薄口醤油　少々",
        "１．卵を溶き、だしと醤油を混ぜる。\\n２．卵焼き器で少しずつ巻きながら焼く。", effort="", time=""),
    rec("豆", "豆腐", "麻婆豆腐", "豆腐　1丁\\nひき肉　150g\\n豆板醤　小さじ1\\n長ねぎ",
        "１．ひき肉を炒め、豆板醤を加える。\\n２．豆腐を入れて煮て、水溶き片栗粉でとろみをつける。",
        cuisine="中華", servings="3", tips="豆腐は下茹でする"),
    rec("野菜", "なす", "なすの揚げびたし", "なす　3本\\nめんつゆ\\n大根おろし",
        "１．なすを切って素揚げする。\\n２．めんつゆに漬ける。", kind="副菜", salt="0.8g"),
    rec("麺", "うどん", "釜玉うどん", "うどん　1玉\\n卵　1個\\n醤油", "１．茹でたてのうどんに卵を絡める。",
        servings="1", time="5分"),
    rec("肉", "鶏肉", "鶏の唐揚げ", "鶏もも肉　400g\\n醤油\\n酒\\n片栗粉",
        "１．鶏肉を下味に30分漬ける。\\n２．片栗粉をまぶして二度揚げする。", picture="0001.bmp", cal="500kcal"),
]
lines = ["@TITLE=サンプル集", "@作者=qk", "@URL=", "@MAIL=", HEADER] + rows + ["@END="]
with open("sample.csv", "wb") as f:
    for l in lines:
        f.write(l.encode("cp932") + b"\r\n")

def bmp(path, w, h, colour):
    row = (w * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(h):
        line = bytearray()
        for x in range(w):
            r, g, b = colour(x, y)
            line += bytes((b & 255, g & 255, r & 255))
        line += b"\0" * (row - w * 3)
        data += line
    head = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(path, "wb").write(head + info + data)

bmp("0001.bmp", 64, 48, lambda x, y: (255, 180 - 2 * y, 60 + 3 * x))
bmp("pic2.bmp", 40, 60, lambda x, y: (60 + 4 * y, 160, 255 - 5 * x))
