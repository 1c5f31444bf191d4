/*
 * Makes the main window first, because Form2 and Form3 are handed it and Form2 asks it for the
 * current LanguageIndex on demand.
 */
#include "gui/Forms.h"

#include "gui/TForm2.h"
#include "gui/TForm3.h"

namespace kv {

std::unique_ptr<TForm1> createForms(Dialogs& dialogs, const QString& settingsFolder)
{
    auto form1 = std::make_unique<TForm1>(dialogs, settingsFolder);
    TForm1* main = form1.get();
    form1->Form2 = new TForm2(
        dialogs, [main] { return main->LanguageIndex; }, main);
    form1->Form3 = new TForm3(main);
    return form1;
}

} // namespace kv
