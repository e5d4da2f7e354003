// SPDX-License-Identifier: GPL-3.0-or-later
// Building the code view: FormCreate on a window whose code rows and line numbers are not
// there yet, as at start-up.
//
//   bench_formcreate [RUNS]
//
// Each run constructs a window (untimed), takes away the rows and numbers its constructor
// built, and times one FormCreate, which builds them anew from the listing. The window is
// hidden, as it is when the constructor runs. The first run of the process is reported
// apart too, as is the whole constructor: they are the ones a student waits for.

#include "application.h"
#include "monoclock.h"
#include "report.h"
#include "stats.h"
#include "tform1.h"
#include "toolkit/bevelpanel.h"
#include "toolkit/label.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void RemoveCodeView(TForm1 &form)
{
    qDeleteAll(form.ACodeString);
    form.ACodeString.clear();
    qDeleteAll(form.NPanel->findChildren<Label *>(Qt::FindDirectChildrenOnly));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;

    std::vector<double> create, construct;
    double firstConstruct = 0;
    double firstCreate = 0;
    for (int run = 0; run < runs; ++run) {
        const std::int64_t begin = MonotonicNs();
        auto form = std::make_unique<TForm1>();
        const std::int64_t built = MonotonicNs();
        if (run == 0)
            firstConstruct = NsToMs(built - begin);
        else
            construct.push_back(NsToMs(built - begin));

        RemoveCodeView(*form);
        const std::int64_t createBegin = MonotonicNs();
        form->FormCreate(form.get());
        create.push_back(NsToMs(MonotonicNs() - createBegin));
        if (run == 0)
            firstCreate = create.back();
        if (form->ACodeString.size() != 15) {
            std::fprintf(stderr, "FormCreate built %lld rows\n",
                         static_cast<long long>(form->ACodeString.size()));
            return 1;
        }
    }

    const Stats c = Summarize(create);
    const Stats w = Summarize(construct);
    std::fprintf(stderr, "FormCreate, %d runs: median %.3f ms, p99 %.3f, max %.3f\n", c.count,
                 c.median, c.p99, c.max);
    std::fprintf(stderr, "first FormCreate of the process %.3f ms\n", firstCreate);
    std::fprintf(stderr, "window constructor: first %.2f ms, then median %.2f ms\n",
                 firstConstruct, w.median);
    ReportRow("FormCreate (code view): median / p99", Fixed(c.median, 3) + " / "
                  + Fixed(c.p99, 3) + " ms (n=" + std::to_string(c.count) + ")",
              "< 5 ms", c.median < 5);
    ReportInfo("FormCreate, first of the process (one sample)", Fixed(firstCreate, 3) + " ms");
    ReportInfo("window constructor, first of the process (one sample)",
               Fixed(firstConstruct, 2) + " ms");
    return 0;
}
