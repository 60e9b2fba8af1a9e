// Exact distributions of integer quantities (damage): arithmetic, quartiles and sampling.
#pragma once

#include <cstddef>
#include <memory>

class DPDF
{
  public:
    DPDF();
    DPDF(int v);
    DPDF(int a, int b);
    DPDF(const DPDF &o);
    DPDF &operator=(const DPDF &o);
    virtual ~DPDF();

    double probability(int v) const;
    double probabilityGreaterThan(int v) const;
    double totalprob() const;
    double expectedValue() const;
    // Ends the program when the total is more than tolerance away from 1.
    bool isValid(double tolerance) const;

    int getPercentile(double x) const;
    void getQuartile(int &lo, int &q1, int &median, int &q3, int &hi) const;
    // One sample; always one rand_double().
    int evaluate() const;

    DPDF &operator+=(int k);
    DPDF &operator+=(const DPDF &o);
    DPDF &operator-=(const DPDF &o);
    void negate();
    // X with probability x, else 0.
    DPDF &operator*=(double x);
    void min(DPDF a, DPDF b);
    void max(DPDF a, DPDF b);
    void applyGivenGreaterThan(int v);

    // Unnormalised helpers: the result need not sum to 1.
    void scaleComponentWise(double x);
    void zero();
    void addComponentWise(const DPDF &o);

    void expandRange(int v);
    void expandRange(int a, int b);
    void expandRange(const DPDF &o);

    int getMin() const { return myMin; }
    int getMax() const { return myMax; }

  private:
    double &cell(int v) { return myProb[v - myMin]; }
    double cell(int v) const { return myProb[v - myMin]; }
    size_t size() const { return size_t(myMax - myMin) + 1; }
    // Sum of p(i) over i >= v, in extended precision.
    long double sumFrom(long long v) const;
    void validate() const;

    int myMin;
    int myMax;
    std::unique_ptr<double[]> myProb;
};
