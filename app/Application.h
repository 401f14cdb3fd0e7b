#pragma once
// The start of the program: the application's settings, the main window and
// the secondary windows, created in order and living until the end.

#include <memory>

class QApplication;
class TForm1;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;

namespace tamsel::app {

// Before the application object: what the embedded browser needs announced.
void PrepareProcess();
// After it: the names, the font, the right-button filter.
void PrepareApplication(QApplication& app);

// The windows of the program. Creating it creates TForm1 (its FormCreate runs)
// and then TForm3 to TForm9 hidden, in that order; destroying it destroys the
// main window first (its FormDestroy saves the profile), then the others.
class Windows {
public:
    Windows();
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    TForm1& main() const { return *form1_; }

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
    std::unique_ptr<TForm6> form6_;
    std::unique_ptr<TForm7> form7_;
    std::unique_ptr<TForm8> form8_;
    std::unique_ptr<TForm9> form9_;
};

} // namespace tamsel::app
