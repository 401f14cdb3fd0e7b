#pragma once
// The start of the program: the application's settings, the main window and
// the secondary windows, created in order and living until the end.

#include "WindowRegistry.h"

#include <memory>

class QApplication;

namespace tamsel::app {

// Before the application object: what the embedded browser needs announced.
void PrepareProcess();
// After it: the names, the font, the right-button filter.
void PrepareApplication(QApplication& app);

// The windows of the program. Creating it creates TForm1 (its FormCreate runs)
// and then TForm3 to TForm9 hidden, in that order, each with its caption,
// size and name; some controls are made a little later (Complete); destroying it destroys the
// main window first (its FormDestroy saves the profile), then the others.
// The windows reach one another through it (WindowRegistry).
class Windows final : public WindowRegistry {
public:
    Windows();
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    TForm1& main() const { return *form1_; }

    // Makes now every control the windows put off making at start (they are
    // made anyway once the first page has been shown, or when first needed).
    void Complete();

    TForm1* form1() const override { return form1_.get(); }
    TForm3* form3() const override { return form3_.get(); }
    TForm4* form4() const override { return form4_.get(); }
    TForm5* form5() const override { return form5_.get(); }
    TForm6* form6() const override { return form6_.get(); }
    TForm7* form7() const override { return form7_.get(); }
    TForm8* form8() const override { return form8_.get(); }
    TForm9* form9() const override { return form9_.get(); }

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
