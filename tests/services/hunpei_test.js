// The marriage-match script's rules and its output, run outside a browser.
// Usage: node hunpei_test.js PATH/TO/hunpeie.js
"use strict";
const assert = require("assert");
const h = require(require("path").resolve(process.argv[2]));

// Zodiac relations by branch (0 子 .. 11 亥).
const relations = [
  [0, 1, "六合"], [2, 11, "六合"], [6, 7, "六合"],
  [8, 0, "三合"], [11, 7, "三合"], [2, 10, "三合"], [5, 1, "三合"],
  [0, 6, "六冲"], [3, 9, "六冲"], [5, 11, "六冲"],
  [0, 7, "六害"], [3, 4, "六害"], [9, 10, "六害"],
  [0, 3, "相刑"], [1, 10, "相刑"],
  [4, 4, "同属"], [0, 2, "无冲无合"],
];
for (const [a, b, name] of relations) {
  assert.strictEqual(h.hunpei_zodiac(a, b).name, name, `${a}-${b}`);
  assert.strictEqual(h.hunpei_zodiac(b, a).name, name, `${b}-${a}`);
}

// Elements of the man (first) and the woman: 0 木 1 火 2 土 3 金 4 水.
const elements = [[0, 1, "男生女"], [1, 0, "女生男"], [0, 2, "男克女"], [2, 0, "女克男"], [3, 3, "同气"]];
for (const [m, f, name] of elements) assert.strictEqual(h.hunpei_elements(m, f).name, name, `${m}-${f}`);

const d = (year, month, day) => ({ year, month, day });
// 1984 甲子 鼠 木, 1985 乙丑 牛 木: 六合 and the same element, two years apart.
const good = h.hunpei_coefficients(d(1984, 5, 5), d(1985, 5, 5));
// 1984 鼠 and 1990 庚午 马 金: 六冲, and 金 overcomes the man's 木.
const bad = h.hunpei_coefficients(d(1984, 5, 5), d(1990, 5, 5));
assert.strictEqual(good.zodiac.name, "六合");
assert.strictEqual(bad.zodiac.name, "六冲");
assert.strictEqual(bad.element.name, "女克男");
for (let i = 0; i < 6; i++) {
  assert.ok(good.values[i] > bad.values[i], `coefficient ${i + 1}: ${good.values[i]} vs ${bad.values[i]}`);
  for (const v of [good.values[i], bad.values[i]]) assert.ok(v >= 10 && v <= 98 && Number.isInteger(v));
}
// 姻缘 of the good pair: 60 + 30 (六合) + 10/2 (同气) + fate (5+5+15+25 = 50 mod 11 = 6, less 5 = 1).
assert.strictEqual(good.values[0], 96);

// Before 4 February the animal is still the year before's: 1985-02-03 is 鼠.
assert.strictEqual(h.hunpei_coefficients(d(1985, 2, 3), d(1985, 2, 4)).man.branch, 0);
assert.strictEqual(h.hunpei_coefficients(d(1985, 2, 3), d(1985, 2, 4)).woman.branch, 1);

// The click: two-digit years after "公元19", bars written into the element "hunpei".
function page(fields) {
  const target = { innerHTML: "" };
  global.document = { getElementById: (id) => (id === "hunpei" ? target : null), forms: [] };
  const form = { elements: {} };
  for (const [k, v] of Object.entries(fields)) form.elements[k] = { value: v };
  h.onClick_hunpei(form);
  return target.innerHTML;
}
const shown = page({ mname: "张三", myear: "84", mmonth: "5", mday: "5", fname: "李四", fyear: "85", fmonth: "5", fday: "5" });
for (const label of ["1.姻缘系数", "2.成婚系数", "3.性和谐系数", "4.感情系数", "5.健康系数", "6.财运系数"])
  assert.ok(shown.includes(label), label);
assert.ok(shown.includes("96%"));
assert.ok(shown.includes("张三属鼠") && shown.includes("李四属牛") && shown.includes("子丑六合"));
// Names are shown as text, never as markup.
assert.ok(page({ mname: "<b>x", myear: "84", mmonth: "5", mday: "5", fyear: "85", fmonth: "5", fday: "5" })
  .includes("&lt;b&gt;x"));
// Bad dates: a message instead of bars.
for (const bad of [{ myear: "", mmonth: "5", mday: "5" }, { myear: "84", mmonth: "13", mday: "5" },
                   { myear: "84", mmonth: "2", mday: "30" }, { myear: "8a", mmonth: "2", mday: "3" }]) {
  const out = page(Object.assign({ fyear: "85", fmonth: "5", fday: "5" }, bad));
  assert.ok(out.includes("请正确填写") && !out.includes("%"), JSON.stringify(bad));
}
console.log("hunpei rules hold");
