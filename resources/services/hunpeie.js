// Tamsel marriage match: onClick_hunpei(form) reads the two persons' birth
// dates from the first form of the page (mname, myear, mmonth, mday for the
// man; fname, fyear, fmonth, fday for the woman; the year as its last two
// digits after "公元19", or in full) and shows six coefficients as bars in the
// element named "hunpei".
//
// The rules, all from the two birth dates:
// - the zodiac branch of each year (the year turns at 立春, taken as 4 February):
//   六合 +30, 三合 +25, the same animal +10, 相刑 -15, 六害 -20, 六冲 -30;
// - the element of each year's stem (甲乙木 丙丁火 戊己土 庚辛金 壬癸水):
//   the man's feeds the woman's +20, hers feeds his +15, the same +10,
//   his overcomes hers -5, hers overcomes his -15;
// - the difference of the birth years: up to 3 +10, up to 6 +5, up to 10 0, more -10;
// - a small turn of fate from the months and days, -5 .. +5.
// 姻缘 weighs the zodiac most, 成婚 the zodiac and the age, 性和谐 the
// elements, 感情 the zodiac and the turn of fate, 健康 the elements, 财运
// the wife-as-wealth relation (his element overcoming hers) and the elements.

var TAMSEL_ANIMALS = ["鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"];
var TAMSEL_BRANCHES = ["子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"];
var TAMSEL_ELEMENTS = ["木", "火", "土", "金", "水"];
var TAMSEL_NAMES = ["姻缘系数", "成婚系数", "性和谐系数", "感情系数", "健康系数", "财运系数"];
var TAMSEL_COLOURS = ["#E0457B", "#D9822B", "#8E44AD", "#C0392B", "#27AE60", "#B7950B"];

function hunpei_mod(a, m) {
  return ((a % m) + m) % m;
}

function hunpei_field(form, name) {
  var f = form.elements ? form.elements[name] : form[name];
  return f ? String(f.value).replace(/^\s+|\s+$/g, "") : "";
}

// {year, month, day} or null.
function hunpei_date(form, prefix) {
  var ys = hunpei_field(form, prefix + "year");
  var ms = hunpei_field(form, prefix + "month");
  var ds = hunpei_field(form, prefix + "day");
  if (!/^\d{1,4}$/.test(ys) || !/^\d{1,2}$/.test(ms) || !/^\d{1,2}$/.test(ds)) return null;
  var y = parseInt(ys, 10), m = parseInt(ms, 10), d = parseInt(ds, 10);
  if (ys.length <= 2) y += 1900;
  if (y < 1901 || y > 2100 || m < 1 || m > 12 || d < 1) return null;
  var days = [31, (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
  if (d > days[m - 1]) return null;
  return { year: y, month: m, day: d };
}

function hunpei_sign(date) {
  var y = date.year;
  if (date.month < 2 || (date.month === 2 && date.day < 4)) y -= 1;
  return { branch: hunpei_mod(y - 4, 12), element: Math.floor(hunpei_mod(y - 4, 10) / 2) };
}

// Relation of two branches: name and score.
function hunpei_zodiac(a, b) {
  if (hunpei_mod(a + b, 12) === 1) return { name: "六合", score: 30 };
  if (a !== b && a % 4 === b % 4) return { name: "三合", score: 25 };
  if (Math.abs(a - b) === 6) return { name: "六冲", score: -30 };
  if (hunpei_mod(a + b, 12) === 7) return { name: "六害", score: -20 };
  var xing = [[0, 3], [1, 10], [10, 7], [1, 7], [2, 5], [5, 8], [2, 8]];
  for (var i = 0; i < xing.length; i++)
    if ((xing[i][0] === a && xing[i][1] === b) || (xing[i][0] === b && xing[i][1] === a))
      return { name: "相刑", score: -15 };
  if (a === b) return { name: "同属", score: 10 };
  return { name: "无冲无合", score: 0 };
}

function hunpei_elements(m, f) {
  if (m === f) return { name: "同气", score: 10 };
  if (hunpei_mod(m + 1, 5) === f) return { name: "男生女", score: 20 };
  if (hunpei_mod(f + 1, 5) === m) return { name: "女生男", score: 15 };
  if (hunpei_mod(m + 2, 5) === f) return { name: "男克女", score: -5 };
  return { name: "女克男", score: -15 };
}

function hunpei_clamp(v) {
  v = Math.round(v);
  return v < 10 ? 10 : (v > 98 ? 98 : v);
}

// The six coefficients (percentages) and the two relations of two dates.
function hunpei_coefficients(man, woman) {
  var ms = hunpei_sign(man), fs = hunpei_sign(woman);
  var z = hunpei_zodiac(ms.branch, fs.branch);
  var e = hunpei_elements(ms.element, fs.element);
  var gap = Math.abs(man.year - woman.year);
  var g = gap <= 3 ? 10 : (gap <= 6 ? 5 : (gap <= 10 ? 0 : -10));
  var fate = hunpei_mod(man.day + woman.day + man.month * 3 + woman.month * 5, 11) - 5;
  var wealth = e.name === "男克女" ? 15 : (e.name === "女生男" ? 10 : e.score / 2);
  return {
    zodiac: z, element: e, man: ms, woman: fs,
    values: [
      hunpei_clamp(60 + z.score + e.score / 2 + fate),
      hunpei_clamp(58 + z.score * 0.8 + e.score * 0.4 + g),
      hunpei_clamp(62 + z.score * 0.4 + e.score * 0.8 + fate / 2),
      hunpei_clamp(60 + z.score * 0.9 + e.score * 0.3 + fate),
      hunpei_clamp(66 + e.score * 0.7 + z.score * 0.3 + g / 2),
      hunpei_clamp(60 + z.score * 0.4 + wealth)
    ]
  };
}

function hunpei_target() {
  var el = document.getElementById ? document.getElementById("hunpei") : null;
  if (!el && document.getElementsByName) el = document.getElementsByName("hunpei")[0];
  return el || null;
}

function hunpei_escape(s) {
  return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

function onClick_hunpei(form) {
  var target = hunpei_target();
  if (!target) return false;
  if (!form) form = document.forms[0];
  var man = hunpei_date(form, "m"), woman = hunpei_date(form, "f");
  if (!man || !woman) {
    target.innerHTML = "<p style=\"color:#C00000\">请正确填写双方的出生年、月、日（年份填后两位，如公元19<b>78</b>）。</p>";
    return false;
  }
  var r = hunpei_coefficients(man, woman);
  var mname = hunpei_escape(hunpei_field(form, "mname") || "男方");
  var fname = hunpei_escape(hunpei_field(form, "fname") || "女方");
  var html = "<div style=\"font-size:9pt\">" + mname + "属" + TAMSEL_ANIMALS[r.man.branch] +
      "（" + TAMSEL_ELEMENTS[r.man.element] + "），" + fname + "属" + TAMSEL_ANIMALS[r.woman.branch] +
      "（" + TAMSEL_ELEMENTS[r.woman.element] + "）：" + TAMSEL_BRANCHES[r.man.branch] +
      TAMSEL_BRANCHES[r.woman.branch] + r.zodiac.name + "，五行" + r.element.name + "。</div>";
  html += "<table cellspacing=\"2\" cellpadding=\"0\" style=\"font-size:9pt\">";
  for (var i = 0; i < 6; i++) {
    html += "<tr><td nowrap>" + (i + 1) + "." + TAMSEL_NAMES[i] + "</td><td width=\"204\">" +
        "<div style=\"width:" + (r.values[i] * 2) + "px;height:12px;background:" + TAMSEL_COLOURS[i] +
        "\"></div></td><td nowrap>" + r.values[i] + "%</td></tr>";
  }
  html += "</table>";
  target.innerHTML = html;
  return false;
}

// Lets the rules be checked outside a browser.
if (typeof module !== "undefined" && module.exports) {
  module.exports = { onClick_hunpei: onClick_hunpei, hunpei_coefficients: hunpei_coefficients,
                     hunpei_zodiac: hunpei_zodiac, hunpei_elements: hunpei_elements };
}
