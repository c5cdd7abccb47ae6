#pragma once
// Random statement and condition texts for the tests that run the same
// code several ways and compare what each way left.

#include <iterator>
#include <random>
#include <string>

namespace valdoran::testing_support {

// Random statement texts over v1..v8 and the IO variable w1 (free) and
// i1..i3 (loop counters); with process variables, over PVar1..PVar3 too.
class StatementGenerator {
  public:
    explicit StatementGenerator(unsigned seed, bool processVars = false) : rng_(seed), processVars_(processVars) {}

    std::string Statement(int depth = 0) {
        const int kind = depth >= 2 ? Pick(3) : Pick(10);
        switch (kind) {
            case 0:
            case 1:
            case 2:
                return Var() + " = " + Expression(0) + ";";
            case 3:
                return "if " + Condition(0) + " then " + Inner(depth) + " else " + Inner(depth) +
                       ";";
            case 4:
                return "if " + Condition(0) + " then " + Statement(depth + 1);
            case 5:
                return "begin " + Statement(depth + 1) + " " + Statement(depth + 1) + " end;";
            case 6: {
                const std::string i = Counter(depth);
                return i + " = 0; while ( " + i + " < " + std::to_string(1 + Pick(4)) +
                       " ) do begin " + Statement(depth + 1) + " " + i + " = " + i +
                       " + 1; end;";
            }
            case 7: {
                const std::string i = Counter(depth);
                return "for " + i + " = 1 to " + std::to_string(Pick(4)) + " do " +
                       Statement(depth + 1);
            }
            case 8: {
                const std::string i = Counter(depth);
                return i + " = 0; repeat " + Statement(depth + 1) + " " + i + " = " + i +
                       " + 1; until ( " + i + " >= " + std::to_string(1 + Pick(3)) + " );";
            }
            case 9:
                if (Pick(3)) return Var() + " = " + Expression(0) + ";";
                return Var() + " = Maxi(3, " + Expression(1) + ", " + Expression(1) + ", " +
                       Expression(1) + ", 0, 0, 0, 0) + Mittelwert(2, " + Expression(1) + ", " +
                       Expression(1) + ", 0, 0, 0, 0, 0);";
        }
        return Var() + " = 0;";  // not reached: Pick stays below the case count
    }

    // A condition as a step condition's text has it: a comparison, or
    // bracketed conditions joined by "and" and "or".
    std::string ConditionText() { return Pick(2) ? Comparison(0) : Condition(1); }

    // A while loop, some way: counted by its own counter (zero passes
    // among them), on a variable its body steps (one of the user, IO or
    // process variables; some pass the pass limit of 100), on a condition
    // its body never changes (the pass limit), on conditions joined by
    // "and" and "or", nested in a counting loop, in the parts of an if and
    // in another while loop. Each loop depth counts with a counter of its
    // own.
    std::string While(int depth = 0) {
        const std::string i = Counter(depth);
        const int kind = depth >= 2 ? Pick(3) : Pick(8);
        switch (kind) {
            case 0:
                return i + " = 0; while ( " + i + " < " + std::to_string(Pick(4)) + " ) do begin " +
                       Statement(depth + 1) + " " + i + " = " + i + " + 1; end;";
            case 1: {
                static const char* const limits[] = {"0", "3", "10", "30", "-1"};
                static const char* const steps[] = {"1", "0.5", "0.1", "0.25", "7"};
                const std::string x = Var();
                std::string text = x + " = " + (Pick(2) ? "0" : Constant()) + "; while ( " + x + " < " +
                                   limits[Pick(5)] + " ) do ";
                const std::string step = x + " = " + x + " + " + steps[Pick(5)] + ";";
                return text + (Pick(2) ? step : "begin " + Statement(depth + 1) + " " + step + " end;");
            }
            case 2: {
                const std::string x = Var();
                return "while ( " + x + " > " + Constant() + " ) do begin " + x + " = " + x + " - " +
                       Constant() + "; " + Statement(depth + 1) + " end;";
            }
            case 3:
                return "for " + i + " = 1 to " + std::to_string(Pick(4)) + " do begin " + While(depth + 1) +
                       " end;";
            case 4:
                if (Pick(2)) return "if " + Condition(0) + " then begin " + While(depth + 1) + " end;";
                return "if " + Condition(0) + " then " + Inner(depth) + " else begin " + While(depth + 1) +
                       " end;";
            case 5:
                return i + " = 0; while ( ( " + i + " < " + std::to_string(1 + Pick(5)) + " ) " +
                       (Pick(2) ? "and" : "or") + " " + Condition(1) + " ) do begin " + Statement(depth + 1) +
                       " " + i + " = " + i + " + 1; end;";
            case 6: {
                const std::string x = Var();
                return "while ( " + x + " = " + x + " ) do " + Var() + " = " + Expression(1) + ";";
            }
            default:
                return i + " = 0; while ( " + i + " < " + std::to_string(1 + Pick(3)) + " ) do begin " +
                       While(depth + 1) + " " + i + " = " + i + " + 1; end;";
        }
    }

    // A program of while loops and other statements, one per line.
    std::string WhileProgram() {
        std::string text;
        const int n = 1 + Pick(3);
        for (int k = 0; k < n; ++k) text += (k == 0 || Pick(2) ? While() : Statement()) + "\r\n";
        return text;
    }

    // A program of several statements, one per line.
    std::string Program() {
        std::string text;
        const int n = 1 + Pick(3);
        for (int k = 0; k < n; ++k) text += Statement() + "\r\n";
        return text;
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::string Var() {
        const int k = Pick(processVars_ ? 13 : 9);
        if (k >= 9) return "PVar" + std::to_string(k == 12 ? 1 : k - 8);  // PVar1 the most often
        return k == 8 ? "w1" : "v" + std::to_string(1 + k);
    }
    // Each loop depth counts with a counter of its own.
    static std::string Counter(int depth) { return "i" + std::to_string(1 + depth); }

    // An assignment without its ";", as the branch of an if with an else.
    std::string Inner(int depth) {
        (void)depth;
        return Var() + " = " + Expression(0);
    }

    std::string Constant() {
        static const char* const constants[] = {"0",     "1",      "2",   "3",        "7",
                                                "10",    "0.5",    "0.1", "2.75",     "1000",
                                                "65535", "123456.789", "0.001", "30000000000", "0.3333"};
        return constants[Pick(static_cast<int>(std::size(constants)))];
    }

    std::string Factor(int depth) {
        const int kind = depth >= 2 ? Pick(3) : Pick(12);
        switch (kind) {
            case 0:
            case 1:
                return Var();
            case 2:
                return Constant();
            case 3:
                return "( " + Expression(depth + 1) + " )";
            case 4:
                return "-" + (Pick(2) ? Var() : Constant());
            case 5: {
                static const char* const one[] = {"abs", "sqr", "trunc", "frac", "round",
                                                  "sin", "cos", "arcsin", "tan"};
                return std::string(one[Pick(static_cast<int>(std::size(one)))]) + "(" +
                       Expression(depth + 1) + ")";
            }
            case 6:
                return "sqrt(abs(" + Expression(depth + 1) + "))";
            case 7: {
                static const char* const two[] = {"modulo", "gdiv", "arcustan"};
                return std::string(two[Pick(3)]) + "(" + Expression(depth + 1) + ", " +
                       Expression(depth + 1) + ")";
            }
            case 8:
                return Pick(4) ? "ln(abs(" + Expression(depth + 1) + ") + 1)"
                               : "exp(" + Expression(depth + 1) + ")";
            case 9:
                if (Pick(2)) return Var();
                return "Mini(2, " + Expression(depth + 1) + ", " + Expression(depth + 1) +
                       ", 0, 0, 0, 0, 0)";
            default:
                return Var();
        }
    }

    std::string Term(int depth) {
        static const char* const ops[] = {" * ", " / ", " div_ ", " mod_ "};
        std::string text = Factor(depth);
        for (int n = Pick(depth == 0 ? 3 : 2); n > 0; --n) text += ops[Pick(4)] + Factor(depth);
        return text;
    }

    std::string Expression(int depth) {
        std::string text = Term(depth);
        for (int n = Pick(depth == 0 ? 3 : 2); n > 0; --n)
            text += (Pick(2) ? " + " : " - ") + Term(depth);
        return text;
    }

    std::string Comparison(int depth) {
        static const char* const ops[] = {" = ", " < ", " > ", " <= ", " >= ", " <> "};
        return Expression(depth + 1) + ops[Pick(6)] + Expression(depth + 1);
    }

    // A bracketed condition: a comparison, or conditions joined by "and"
    // and "or".
    std::string Condition(int depth) {
        if (depth >= 2 || Pick(3)) return "( " + Comparison(depth) + " )";
        return "( " + Condition(depth + 1) + " " + (Pick(2) ? "and" : "or") + " " +
               Condition(depth + 1) + " )";
    }

    std::mt19937 rng_;
    bool processVars_ = false;
};

}  // namespace valdoran::testing_support
