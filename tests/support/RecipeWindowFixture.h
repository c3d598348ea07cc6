#pragma once
// A recipe window over the sample collection in a home of its own, with fake
// message boxes and clipboard (header only: the support library links no
// widgets).

#include "core/platform/Clipboard.h"
#include "core/platform/Dialogs.h"
#include "support/Fakes.h"
#include "support/TestSupport.h"
#include "support/WindowTestSupport.h"
#include "ui/recipes/RecipeWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace radovaru::test {

class RecipeWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<TempHome>();
        ASSERT_TRUE(seedRecipeHome(*home));
        setDialogs(&dialogs);
        setClipboard(&clip);
        window = std::make_unique<RecipeWindow>();
        window->resize(1280, 760);
    }
    void TearDown() override
    {
        window.reset();
        setDialogs(&testDialogs());
        setClipboard(nullptr);
        home.reset();
    }
    template <typename T> T* get(const char* name)
    {
        T* w = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* name) { return boxText(window.get(), name); }

    std::unique_ptr<TempHome> home;
    FakeDialogs dialogs;
    FakeClipboard clip;
    std::unique_ptr<RecipeWindow> window;
};

} // namespace radovaru::test
