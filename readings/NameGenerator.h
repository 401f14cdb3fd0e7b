#pragma once
// The name generator behind the naming service: twenty given names of two
// characters for a surname and a gender, taken from lists of name characters
// of good meaning and arranged by the five-grid and three-talent rules with
// the reference database's stroke counts and grades.

#include <QString>
#include <QStringList>

#include <map>
#include <mutex>
#include <vector>

namespace tamsel {
class ReferenceDb;
}

namespace tamsel::readings {

// The naming service's domain name: its reply title and start marker carry it,
// and the window that reads the reply recognises the page by them.
inline constexpr char16_t kNameServiceDomain[] = u"ming.tamsel.cn";
QString NameServiceTitle();       // "名典在线神算" + domain + "--姓名产生器"
QString NameServiceStartMarker(); // "名典在线神算" + domain + "---姓名产生器 "
QString NameServiceEndMarker();   // "[取名服务]　  [改名服务]　  [取(改)名申请]　  [请你留言]   "

enum class NameGender { Male, Female };

// The characters a surname may be: the single surnames in common use and the
// first characters of the compound ones (the form asks for that one only).
bool IsKnownSurname(const QString& surname);

struct ProposedName {
    QString given; // two characters
    int heaven = 0, person = 0, earth = 0, outer = 0, total = 0; // 天 人 地 外 总格
    QString sancai;      // three elements, "土金木"
    QString sancaiGrade; // 大吉 吉 半吉 凶 ...
    QString totalGrade;
};

struct NameProposal {
    QString error; // empty when names were found
    QString surname;
    int surnameStrokes = 0;
    std::vector<ProposedName> names;
};

// Grade text of a database reading "【吉】...": the part inside the brackets.
QString GradeOf(const QString& reading);

class NameGenerator {
public:
    // db stays owned by the caller and must outlive the generator. Safe to use
    // from several threads when db is (each look-up is one query).
    explicit NameGenerator(const ReferenceDb& db);

    // Up to `count` names for surname (one character) and gender. Throws
    // AppError when the database cannot answer.
    NameProposal Propose(const QString& surname, NameGender gender, int count = 20) const;

    // The lines shown between the reply's markers.
    static QStringList ReplyLines(const NameProposal& proposal, NameGender gender);

private:
    const std::map<int, QStringList>& CharactersByStrokes(NameGender gender) const;
    int Strokes(const QString& character) const;

    const ReferenceDb& db_;
    mutable std::mutex mutex_;
    mutable std::map<int, std::map<int, QStringList>> byStrokes_; // by gender
    // Answers already given, by gender and surname: the surnames are a few
    // hundred known characters, and an answer never changes.
    mutable std::map<std::pair<int, QString>, NameProposal> answers_;
};

} // namespace tamsel::readings
