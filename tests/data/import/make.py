#!/usr/bin/env python3
# Writes the import fixtures as CP932 bytes: one folder per case with the own
# file, the imported file, the expected merged file and the expected counts.
import os

COL = "主材料,副材料,料理名,フラグ,お気入り,習熟度,材料,作り方,添付,人数,特徴,コツ,種類,国籍,手間,費用,特殊,作者,時間,登録日,塩分,カロリー,ビタミン,蛋白質,糖質,野菜,果物,"
NEC = b"\xed\x40"  # NEC-selected IBM code: re-encoding would give 0xFA5C

def enc(lines):
    out = b""
    for l in lines:
        out += (l if isinstance(l, bytes) else l.encode("cp932")) + b"\r\n"
    return out

def rec(group, item, name, author, method="煮る"):
    return f"{group},{item},{name},0|0|0|0|0|0|0|,3,0,材料,{method},,,,,,,,,,{author}"

# Sorted by CP932 key: 魚 (8B9B) < 肉 (93F7) < 野菜 (96EC).
fish = rec("魚", "鮭", "塩焼き", "qk")
meat = rec("肉", "豚", "角煮", "qk")
meat_nec = rec("肉", "豚", "角煮", "qk").encode("cp932").replace("煮る".encode("cp932"), NEC)
veg = rec("野菜", "人参", "きんぴら", "qk")
head = ["@TITLE=私のレシピ", "@作者=qk", "@URL=", "@MAIL="]

cases = {
    "same_key_replaced": (
        head + [COL, fish, meat_nec],
        ["@TITLE=", "@作者=qk", COL, rec("肉", "豚", "角煮", "qk", "圧力鍋で煮る")],
        head + ["@TITLE=", COL, fish, rec("肉", "豚", "角煮", "qk", "圧力鍋で煮る")],
        (0, 1, 2)),
    "other_author_added": (
        head + [COL, fish, meat_nec, veg],
        ["@作者=他人", COL, rec("肉", "豚", "角煮", "他人", "焼く")],
        head + ["@作者=他人", COL, fish, meat_nec, rec("肉", "豚", "角煮", "他人", "焼く"), veg],
        (1, 0, 4)),
    "header_lines_not_doubled": (
        ["@TITLE=私のレシピ", "@作者=qk", "@URL= ", "@MAIL="] + [COL, meat],
        ["@TITLE=私のレシピ  ", "@作者=他人", "@URL=", "@MAIL=", "@MAIL=x@example.jp", "他人の列見出し", fish],
        ["@TITLE=私のレシピ", "@作者=qk", "@URL= ", "@MAIL=", "@作者=他人", "@MAIL=x@example.jp", COL, fish, meat],
        (1, 0, 2)),
    "empty_collection": (
        head + [COL],
        head + [COL, fish, veg],
        head + [COL, fish, veg],
        (2, 0, 2)),
    "interleaved_with_inner_header_and_blank": (
        head + [COL, fish, veg],
        [COL, "", meat, "@NOTE=中の行"],
        head + [COL, "", fish, meat, "@NOTE=中の行", veg],  # "@" sorts before kanji
        (3, 0, 5)),
}

here = os.path.dirname(os.path.abspath(__file__))
for name, (own, imp, want, counts) in cases.items():
    d = os.path.join(here, name)
    os.makedirs(d, exist_ok=True)
    open(os.path.join(d, "own.csv"), "wb").write(enc(own))
    open(os.path.join(d, "import.csv"), "wb").write(enc(imp))
    open(os.path.join(d, "expected.csv"), "wb").write(enc(want))
    open(os.path.join(d, "counts.txt"), "w").write("%d %d %d\n" % counts)
