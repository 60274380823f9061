// Placeholder script of the guest pages: reads the code from the page's own address and
// checks it with the server, which is all a page does until the pages themselves are written.
(function () {
  const app = document.getElementById('app');
  const parts = location.pathname.split('/');
  const code = parts.length > 2 ? decodeURIComponent(parts[2]) : '';
  const page = app.dataset.page;
  const check = page === 'kitchen' ? '/api/kitchen?code=' : page === 'music' ? '/api/music?code=' : '/api/menu?table=';
  fetch(check + encodeURIComponent(code))
    .then((r) => r.json())
    .then((body) => { app.textContent = body.message || 'Connected.'; })
    .catch(() => { app.textContent = 'The restaurant cannot be reached right now.'; });
})();
